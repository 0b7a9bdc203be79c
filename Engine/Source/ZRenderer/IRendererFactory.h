#pragma once
#include "ZRenderer/IBuffer.h"

#include <cstdint>
#include <memory>
#include <string>

namespace ZUtil
{
    class BinaryReader;
    template <class T>
    struct Colour;
}

namespace ZRenderer
{
    class IMaterial;
    class IMaterialScript;
    class IRenderBuffer;
    class IRenderer;
    class IRenderTarget;
    class IRenderTexture;
    class ITexture2D;
    struct MaterialScriptResult;
    template <class Pixel>
    class IImage2D;
    template <class T>
    class FlatVertexBuffer;
    template <class T>
    class FlatBuffer;

    // Makes every renderer object, so that the rest of the engine only sees
    // the interfaces. New objects belong to the caller. Texture settings are
    // the plain integers of TextureFormat, TextureWrap and TextureFilter;
    // buffer flags are BufferFlags bits.
    class IRendererFactory
    {
    public:
        virtual ~IRendererFactory() = default;

        // Which renderer system the factory makes; 0 is OpenGL, the only one.
        virtual int32_t GetRendererKind() const = 0;
        // Called once, before any material is made.
        virtual std::unique_ptr<IRenderer> CreateRenderer() = 0;
        virtual std::unique_ptr<ITexture2D> CreateTextureFromImage(const IImage2D<ZUtil::Colour<unsigned char>>* image,
                                                                   int32_t format, int32_t wrapS, int32_t wrapT,
                                                                   int32_t minFilter, int32_t magFilter) = 0;
        virtual std::unique_ptr<ITexture2D> CreateTexture(uint32_t width, uint32_t height, int32_t format,
                                                          int32_t wrapS, int32_t wrapT, int32_t minFilter,
                                                          int32_t magFilter) = 0;
        // One texture file from the reader (which may hold more after it).
        virtual std::unique_ptr<ITexture2D> LoadTexture(ZUtil::BinaryReader& reader) = 0;
        // depthFormat is accepted for the render-texture pool's sake; the
        // OpenGL textures render without depth and ignore it.
        virtual std::unique_ptr<IRenderTexture> CreateRenderTexture(uint32_t width, uint32_t height,
                                                                    int32_t depthFormat, int32_t format, int32_t wrapS,
                                                                    int32_t wrapT, int32_t minFilter,
                                                                    int32_t magFilter) = 0;
        virtual bool SupportsRenderTextures() const = 0;
        // A target over the two buffers, which it does not own.
        virtual std::unique_ptr<IRenderTarget> CreateRenderTarget(IRenderBuffer* colour, IRenderBuffer* depth) = 0;
        // Null from a factory that makes no render buffers of its own.
        virtual std::unique_ptr<IRenderBuffer> CreateRenderBuffer(int32_t format, uint32_t width,
                                                                  uint32_t height) = 0;
        // A material of the standard script: plain = true the script that
        // the batcher cannot merge, false the batchable one.
        virtual std::unique_ptr<IMaterial> CreateMaterial(bool plain) = 0;
        virtual bool SupportsShaderEffects() const = 0;
        // The script at the path, loaded once and cached (also when it fails:
        // null then). The script belongs to the cache; materials made of it
        // must be destroyed before ClearMaterialScriptCache.
        virtual IMaterialScript* GetMaterialScript(const std::wstring& path) = 0;
        virtual void ClearMaterialScriptCache() = 0;
        // A script built from the text; null (and result.script null) when
        // it does not build.
        virtual std::unique_ptr<IMaterialScript> CreateMaterialScript(const std::string& source,
                                                                      MaterialScriptResult& result) = 0;
        virtual std::unique_ptr<IMaterial> CreateStandardMaterial(IMaterialScript* script) = 0;
        // indexType: BufferAttributeType::UnsignedByte or UnsignedShort; null
        // for any other. `extra` is accepted and ignored.
        virtual std::unique_ptr<IBuffer> CreateIndexBuffer(uint32_t flags, int32_t indexType,
                                                           const BufferReadView& indices, int32_t extra) = 0;
        virtual std::unique_ptr<IBuffer> CreateIndexBuffer(uint32_t flags, int32_t indexType, uint32_t count,
                                                           int32_t extra) = 0;
        // format: VertexFormat bits. The data form copies whole elements.
        virtual std::unique_ptr<IBuffer> CreateVertexBuffer(uint32_t flags, uint32_t format,
                                                            const BufferReadView& vertices, int32_t extra) = 0;
        virtual std::unique_ptr<IBuffer> CreateVertexBuffer(uint32_t flags, uint32_t format, uint32_t count,
                                                            int32_t extra) = 0;

        // Typed buffers (defined in FlatVertexBuffer.h and FlatBuffer.h):
        // the wrapper is the only owner of the buffer it wraps.
        template <class T>
        std::unique_ptr<FlatVertexBuffer<T>> CreateFlatVertexBuffer(uint32_t flags, uint32_t count, int32_t extra);
        template <class T>
        std::unique_ptr<FlatBuffer<T>> CreateFlatBuffer(uint32_t flags, uint32_t count, int32_t extra);
    };
}
