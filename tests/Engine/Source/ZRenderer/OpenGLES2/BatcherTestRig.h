#pragma once
// The real OpenGL back end on the test display for the batcher, render
// nodes, render-texture pool, full-screen effects and debug primitives: a GL
// context, a host answering the source tree (or another folder) as resource
// folder, the factory and its renderer with a pixel-sized projection, and
// helpers for textures, materials, sprites, whole-window read-back and log
// capture.
#include <gtest/gtest.h>

#include "GLTestContext.h"
#include "LogCapture.h"
#include "TestFolders.h"
#include "TextureFileBytes.h"
#include "ZLog/Log.h"
#include "ZRenderer/BufferAttributeType.h"
#include "ZRenderer/BufferRange.h"
#include "ZRenderer/IDrawCall.h"
#include "ZRenderer/IRenderHost.h"
#include "ZRenderer/IRenderTexture.h"
#include "ZRenderer/IStandardMaterial.h"
#include "ZRenderer/ITexture2D.h"
#include "ZRenderer/Image2D.h"
#include "ZRenderer/OpenGLES2/Renderer.h"
#include "ZRenderer/OpenGLES2/RendererFactory.h"
#include "ZRenderer/PrimitiveType.h"
#include "ZRenderer/TextureFilter.h"
#include "ZRenderer/TextureFormat.h"
#include "ZRenderer/TextureWrap.h"
#include "ZRenderer/VertexTypes.h"
#include "ZUtil/BinaryReader.h"
#include "ZUtil/Colour.h"

#include <epoxy/gl.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace BatcherTest
{
    using Rgba = ZUtil::Colour<unsigned char>;
    using ZRenderer::OpenGLES2::RendererFactory;

    using FenmoorTest::LogCapture;

    // The real factory, except that it makes no render textures.
    class NoRenderTextures : public RendererFactory
    {
    public:
        using RendererFactory::RendererFactory;
        std::unique_ptr<ZRenderer::IRenderTexture> CreateRenderTexture(uint32_t, uint32_t, int32_t, int32_t, int32_t,
                                                                       int32_t, int32_t, int32_t) override
        {
            return nullptr;
        }
    };

    class Rig : public ZRenderer::IRenderHost
    {
    public:
        // makeFactory lets a test use a factory derived from the real one.
        explicit Rig(unsigned width = 64, unsigned height = 64,
                     std::function<std::unique_ptr<RendererFactory>(ZRenderer::IRenderHost*)> makeFactory = nullptr)
            : m_GL(width, height), m_Resources(FenmoorTest::SourceDir())
        {
            m_Factory = makeFactory ? makeFactory(this) : std::make_unique<RendererFactory>(this);
            m_Renderer = m_Factory->CreateRenderer();
            m_Renderer->CreateDefaultResources();
            m_Renderer->SetRenderTarget(nullptr);
            m_Renderer->SetOrthographic(0.0f, float(width), 0.0f, float(height), -1.0f, 1.0f);
        }

        ~Rig() override
        {
            m_Textures.clear();
            m_Renderer.reset();
            m_Factory.reset();
        }

        ZRenderer::IRenderer* GetRenderer() const override { return m_Renderer.get(); }
        std::filesystem::path GetResourceDirectory() const override { return m_Resources; }
        b2Vec2 GetScreenSize() const override { return b2Vec2(float(m_GL.Width()), float(m_GL.Height())); }
        float GetUIScale() const override { return 1.0f; }

        void SetResourceDirectory(const std::filesystem::path& folder) { m_Resources = folder; }
        FenmoorTest::GLTestContext& GL() { return m_GL; }
        RendererFactory& Factory() { return *m_Factory; }
        ZRenderer::OpenGLES2::Renderer& Renderer() { return static_cast<ZRenderer::OpenGLES2::Renderer&>(*m_Renderer); }

        // A standard material: the batchable variant unless plain.
        std::unique_ptr<ZRenderer::IStandardMaterial> Material(bool batchable = true)
        {
            std::unique_ptr<ZRenderer::IMaterial> material = m_Factory->CreateMaterial(!batchable);
            auto* standard = dynamic_cast<ZRenderer::IStandardMaterial*>(material.get());
            if (standard == nullptr)
                return nullptr;
            material.release();
            return std::unique_ptr<ZRenderer::IStandardMaterial>(standard);
        }

        // A texture of w x h pixels from a function of (x, y), sampled nearest.
        ZRenderer::ITexture2D* Texture(uint32_t w, uint32_t h, const std::function<Rgba(uint32_t, uint32_t)>& pixel)
        {
            ZRenderer::Image2D<Rgba> image(w, h);
            for (uint32_t y = 0; y < h; ++y)
                for (uint32_t x = 0; x < w; ++x)
                    image.SetPixel(x, y, pixel(x, y));
            m_Textures.push_back(m_Factory->CreateTextureFromImage(
                &image, ZRenderer::TextureFormat::RGBA, ZRenderer::TextureWrap::Clamp, ZRenderer::TextureWrap::Clamp,
                ZRenderer::TextureFilter::Nearest, ZRenderer::TextureFilter::Nearest));
            return m_Textures.back().get();
        }

        // A texture file whose header says its pixels carry premultiplied
        // alpha (RGBA bytes, w x h, row by row).
        ZRenderer::ITexture2D* PremultipliedTexture(uint32_t w, uint32_t h, const std::vector<int>& rgba)
        {
            TextureTest::Header header = TextureTest::RawHeader(TextureTest::GL::RGBA, w, h);
            header.headerFlag = 1;
            std::vector<char> level;
            for (int b : rgba)
                level.push_back(static_cast<char>(b));
            const std::vector<char> bytes = TextureTest::FileBytes(header, {level});
            auto reader = ZUtil::BinaryReader::FromVector(bytes);
            m_Textures.push_back(m_Factory->LoadTexture(*reader));
            return m_Textures.back().get();
        }

        void Clear(float r = 0, float g = 0, float b = 0, float a = 0)
        {
            m_Renderer->Clear(ZRenderer::ClearFlags::Colour, ZUtil::Colour<float>(r, g, b, a), 1.0f);
        }

        // Every window pixel, RGBA, bottom row first.
        std::vector<uint8_t> Window() { return m_GL.ReadPixels(0, 0, int(m_GL.Width()), int(m_GL.Height())); }

        Rgba Pixel(int x, int y)
        {
            const auto p = m_GL.ReadPixels(x, y, 1, 1);
            return Rgba(p[0], p[1], p[2], p[3]);
        }

    private:
        FenmoorTest::GLTestContext m_GL;
        std::filesystem::path m_Resources;
        std::unique_ptr<RendererFactory> m_Factory;
        std::unique_ptr<ZRenderer::IRenderer> m_Renderer;
        std::vector<std::unique_ptr<ZRenderer::ITexture2D>> m_Textures;
    };

    // A vertex buffer and the renderer's draw call over it; both stay alive
    // as long as the mesh, as queued calls need.
    class Mesh
    {
    public:
        // Indices of 16 bits, or of 8 bits when given as uint8_t.
        template <class V, class Index = uint16_t>
        Mesh(Rig& rig, int32_t type, const std::vector<V>& vertices, ZRenderer::IMaterial* material,
             const std::vector<Index>& indices = {})
        {
            m_Vertices = rig.Factory().CreateVertexBuffer(
                ZRenderer::BufferFlags::ClientMemory, V::Format,
                ZRenderer::BufferReadView(vertices.data(), uint32_t(vertices.size()), sizeof(V), sizeof(V)), 1);
            if (!indices.empty())
                m_Indices = rig.Factory().CreateIndexBuffer(
                    ZRenderer::BufferFlags::ClientMemory,
                    sizeof(Index) == 1 ? ZRenderer::BufferAttributeType::UnsignedByte
                                       : ZRenderer::BufferAttributeType::UnsignedShort,
                    ZRenderer::BufferReadView(indices.data(), uint32_t(indices.size()), sizeof(Index), sizeof(Index)),
                    1);
            m_Call = rig.Renderer().CreateDrawCall(type, ZRenderer::BufferRange(m_Vertices.get()),
                                                   ZRenderer::BufferRange(m_Indices.get()), material);
        }

        ZRenderer::IDrawCall* Call() { return m_Call.get(); }
        ZRenderer::IBuffer* Vertices() { return m_Vertices.get(); }

    private:
        std::unique_ptr<ZRenderer::IBuffer> m_Vertices;
        std::unique_ptr<ZRenderer::IBuffer> m_Indices;
        std::unique_ptr<ZRenderer::IDrawCall> m_Call;
    };

    // A textured, coloured quad over [x0, x1) x [y0, y1) in quad order.
    inline std::vector<ZRenderer::VertexPosUvsCol> Sprite(float x0, float y0, float x1, float y1,
                                                          Rgba colour = Rgba(255, 255, 255, 255))
    {
        return {{b2Vec2(x0, y0), b2Vec2(0, 0), colour},
                {b2Vec2(x1, y0), b2Vec2(1, 0), colour},
                {b2Vec2(x0, y1), b2Vec2(0, 1), colour},
                {b2Vec2(x1, y1), b2Vec2(1, 1), colour}};
    }

    inline std::vector<ZRenderer::VertexPos> Quad(float x0, float y0, float x1, float y1)
    {
        return {{b2Vec2(x0, y0)}, {b2Vec2(x1, y0)}, {b2Vec2(x0, y1)}, {b2Vec2(x1, y1)}};
    }

    inline std::string ToText(const Rgba& c)
    {
        return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ", " +
               std::to_string(c.a) + ")";
    }
}
