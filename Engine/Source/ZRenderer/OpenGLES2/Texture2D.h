#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "ZRenderer/IRenderBuffer.h"
#include "ZRenderer/IRenderTexture.h"

namespace ZUtil
{
    class BinaryReader;
}

namespace ZRenderer
{
    class IRenderHost;
    class IRenderTarget;
}

namespace ZRenderer::OpenGLES2
{
    class Renderer;

    // An OpenGL 2-D texture: made empty (to upload images into or render
    // into) or read from a texture file. Every GL call goes through the
    // renderer's texture cache on unit 0; setters skip GL when nothing
    // changes. Created only by the renderer factory; the texture's host must
    // already answer its renderer. A texture may outlive its renderer: it
    // then touches no cache of it (GL is called directly) and can no longer
    // be read back.
    class Texture2D : public IRenderTexture
    {
    public:
        // The texture's colour buffer as a render target sees it: kind 9, the
        // texture's size and format, no depth.
        class ColourBuffer : public IRenderBuffer
        {
        public:
            explicit ColourBuffer(const Texture2D& texture) : m_Texture(texture) {}
            int32_t GetKind() const override { return RenderBufferKind::TextureColour; }
            int32_t GetWidth() const override { return static_cast<int32_t>(m_Texture.GetWidth()); }
            int32_t GetHeight() const override { return static_cast<int32_t>(m_Texture.GetHeight()); }
            int32_t GetDepthFormat() const override { return 0; }
            int32_t GetColourFormat() const override { return m_Texture.GetFormat(); }
            const Texture2D& GetTexture() const { return m_Texture; }

        private:
            const Texture2D& m_Texture;
        };

        // An empty texture of the size and settings (format, wrap, filter:
        // the plain integers of the texture enumerations). Throws
        // ZUtil::OpenGLESException "failed to create texture" when GL gives
        // no texture name.
        Texture2D(IRenderHost* host, uint32_t width, uint32_t height, int32_t format, int32_t wrapS, int32_t wrapT,
                  int32_t minFilter, int32_t magFilter);
        // One texture file from the reader's position. Its filters follow the
        // file, except at a UI scale of exactly 1.5 where they are linear
        // (trilinear with mip levels); it always clamps. Throws what
        // TextureFile::Read throws, and OpenGLESException as above; a
        // texture that fails leaves no GL object and no cache entry behind.
        Texture2D(IRenderHost* host, ZUtil::BinaryReader& reader);
        // The texture file at the path (opened uncompressed).
        Texture2D(IRenderHost* host, const std::wstring& path);
        ~Texture2D() override;

        Texture2D(const Texture2D&) = delete;
        Texture2D& operator=(const Texture2D&) = delete;

        // The texture of the path, shared: while one loaded this way is
        // alive, the same one is returned; otherwise the file is read anew.
        static std::shared_ptr<Texture2D> Load(IRenderHost* host, const std::wstring& path);

        // ITexture2D
        std::unique_ptr<Image> ReadPixels() override;
        void Fill(const ZUtil::Colour<unsigned char>& colour) override;
        void SetSubImage(uint32_t x, uint32_t y, const Image* image) override;
        void SetImage(const Image* image, int32_t format) override;
        uint32_t GetWidth() const override { return m_Width; }
        uint32_t GetHeight() const override { return m_Height; }
        int32_t GetFormat() const override { return m_Format; }
        bool GetHeaderFlag() const override { return m_HeaderFlag; }
        int32_t GetMinFilter() const override { return m_MinFilter; }
        void SetMinFilter(int32_t filter) override;
        int32_t GetMipMode() const override { return m_MipMode; }
        void SetMipMode(int32_t mode) override;
        int32_t GetMagFilter() const override { return m_MagFilter; }
        void SetMagFilter(int32_t filter) override;
        int32_t GetWrapS() const override { return m_WrapS; }
        void SetWrapS(int32_t wrap) override;
        int32_t GetWrapT() const override { return m_WrapT; }
        void SetWrapT(int32_t wrap) override;

        // IRenderTexture
        IRenderTarget* GetRenderTarget() override;
        IRenderBuffer* GetColourBuffer() override { return m_ColourBuffer.get(); }
        IRenderBuffer* GetDepthBuffer() override { return nullptr; }
        void DiscardBuffers(int32_t) override {}

        // The GL texture name (0 once destroyed).
        uint32_t GetName() const { return m_Name; }

    private:
        explicit Texture2D(IRenderHost* host);
        void ReadFile(ZUtil::BinaryReader& reader);
        void MakeCurrent();
        void ApplyMinFilter();
        void Release();
        // The renderer, or null once it is gone.
        Renderer* LiveRenderer() const;
        void SetUnpackAlignmentOne();

        Renderer* m_Renderer;
        std::weak_ptr<const void> m_RendererLifetime;
        uint32_t m_Name = 0;
        uint32_t m_Width = 0;
        uint32_t m_Height = 0;
        int32_t m_WrapS = -1;
        int32_t m_WrapT = -1;
        int32_t m_MinFilter = -1;
        int32_t m_MipMode = -1;
        int32_t m_MagFilter = -1;
        int32_t m_Format;
        bool m_HeaderFlag = false;
        std::unique_ptr<IRenderTarget> m_RenderTarget;
        std::unique_ptr<ColourBuffer> m_ColourBuffer;
        std::unique_ptr<IRenderTarget> m_ReadbackTarget;
    };

    // Attaches the texture behind a colour buffer to the bound framebuffer
    // (colour attachment 0, level 0); a buffer that is not a texture's
    // detaches whatever was attached. The renderer calls it when it keys a
    // framebuffer to a render target.
    void AttachColourBuffer(const IRenderBuffer* colourBuffer);
}
