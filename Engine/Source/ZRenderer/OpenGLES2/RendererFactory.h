#pragma once
#include "ZRenderer/IRendererFactory.h"

#include <memory>

namespace ZRenderer
{
    class IRenderHost;
}

namespace ZRenderer::OpenGLES2
{
    class StandardMaterialScript;

    // Makes every object of the OpenGL back end. It owns the two standard
    // material scripts (built from "Media/Shaders/StandardMaterialScript.shader"
    // when the renderer is created: once with "#define Z_HAX" and marked
    // batchable, once without) and fills the process-wide cache of material
    // scripts loaded by path.
    class RendererFactory : public IRendererFactory
    {
    public:
        explicit RendererFactory(IRenderHost* host);
        // Deletes the plain standard script, then the batchable one, and
        // empties the script cache while the GL context still exists.
        ~RendererFactory() override;

        RendererFactory(const RendererFactory&) = delete;
        RendererFactory& operator=(const RendererFactory&) = delete;

        IRenderHost* GetHost() const { return m_Host; }
        StandardMaterialScript* GetBatchableScript() const { return m_BatchableScript.get(); }
        StandardMaterialScript* GetPlainScript() const { return m_PlainScript.get(); }

        int32_t GetRendererKind() const override { return 0; }
        // Call once: materials refer to the standard scripts it builds.
        std::unique_ptr<IRenderer> CreateRenderer() override;
        std::unique_ptr<ITexture2D> CreateTextureFromImage(const IImage2D<ZUtil::Colour<unsigned char>>* image,
                                                           int32_t format, int32_t wrapS, int32_t wrapT,
                                                           int32_t minFilter, int32_t magFilter) override;
        std::unique_ptr<ITexture2D> CreateTexture(uint32_t width, uint32_t height, int32_t format, int32_t wrapS,
                                                  int32_t wrapT, int32_t minFilter, int32_t magFilter) override;
        std::unique_ptr<ITexture2D> LoadTexture(ZUtil::BinaryReader& reader) override;
        std::unique_ptr<IRenderTexture> CreateRenderTexture(uint32_t width, uint32_t height, int32_t depthFormat,
                                                            int32_t format, int32_t wrapS, int32_t wrapT,
                                                            int32_t minFilter, int32_t magFilter) override;
        bool SupportsRenderTextures() const override { return true; }
        std::unique_ptr<IRenderTarget> CreateRenderTarget(IRenderBuffer* colour, IRenderBuffer* depth) override;
        std::unique_ptr<IRenderBuffer> CreateRenderBuffer(int32_t format, uint32_t width, uint32_t height) override;
        // Null before CreateRenderer has built the standard scripts.
        std::unique_ptr<IMaterial> CreateMaterial(bool plain) override;
        bool SupportsShaderEffects() const override { return true; }
        IMaterialScript* GetMaterialScript(const std::wstring& path) override;
        void ClearMaterialScriptCache() override;
        std::unique_ptr<IMaterialScript> CreateMaterialScript(const std::string& source,
                                                              MaterialScriptResult& result) override;
        // Null when the script is null or not one of this back end's.
        std::unique_ptr<IMaterial> CreateStandardMaterial(IMaterialScript* script) override;
        std::unique_ptr<IBuffer> CreateIndexBuffer(uint32_t flags, int32_t indexType, const BufferReadView& indices,
                                                   int32_t extra) override;
        std::unique_ptr<IBuffer> CreateIndexBuffer(uint32_t flags, int32_t indexType, uint32_t count,
                                                   int32_t extra) override;
        std::unique_ptr<IBuffer> CreateVertexBuffer(uint32_t flags, uint32_t format, const BufferReadView& vertices,
                                                    int32_t extra) override;
        std::unique_ptr<IBuffer> CreateVertexBuffer(uint32_t flags, uint32_t format, uint32_t count,
                                                    int32_t extra) override;

    private:
        IRenderHost* m_Host;
        std::unique_ptr<StandardMaterialScript> m_BatchableScript;
        std::unique_ptr<StandardMaterialScript> m_PlainScript;
    };
}
