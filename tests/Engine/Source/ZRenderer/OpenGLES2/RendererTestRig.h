#pragma once
// The real OpenGL back end on the test display for renderer tests: a GL
// context, a host that answers the source tree as resource folder (so the
// committed standard shader is used), the factory and its renderer drawing
// to the window with a pixel-sized orthographic projection, and helpers to
// make buffers of vertex structures and read pixels back.
#include <gtest/gtest.h>

#include "GLTestContext.h"
#include "TestFolders.h"
#include "ZRenderer/BufferAttributeType.h"
#include "ZRenderer/BufferRange.h"
#include "ZRenderer/IBufferAttribute.h"
#include "ZRenderer/IRenderHost.h"
#include "ZRenderer/IStandardMaterial.h"
#include "ZRenderer/OpenGLES2/Renderer.h"
#include "ZRenderer/OpenGLES2/RendererFactory.h"
#include "ZRenderer/PrimitiveType.h"
#include "ZRenderer/VertexTypes.h"
#include "ZUtil/Colour.h"

#include <epoxy/gl.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace RendererTest
{
    using Rgba = ZUtil::Colour<unsigned char>;

    inline std::string ToText(const Rgba& c)
    {
        char text[40];
        std::snprintf(text, sizeof text, "(%d, %d, %d, %d)", c.r, c.g, c.b, c.a);
        return text;
    }

    class Rig : public ZRenderer::IRenderHost
    {
    public:
        explicit Rig(unsigned width = 64, unsigned height = 64) : m_GL(width, height), m_Factory(this)
        {
            m_Renderer = m_Factory.CreateRenderer();
            m_Renderer->CreateDefaultResources();
            m_Renderer->SetRenderTarget(nullptr);
            m_Renderer->SetOrthographic(0.0f, float(width), 0.0f, float(height), -1.0f, 1.0f);
            m_Material = Standard(m_Factory.CreateMaterial(true));
        }

        ~Rig() override
        {
            m_Material.reset();
            m_Renderer.reset();
        }

        ZRenderer::IRenderer* GetRenderer() const override { return m_Renderer.get(); }
        std::filesystem::path GetResourceDirectory() const override { return FenmoorTest::SourceDir(); }
        b2Vec2 GetScreenSize() const override { return b2Vec2(float(m_GL.Width()), float(m_GL.Height())); }
        float GetUIScale() const override { return 1.0f; }

        FenmoorTest::GLTestContext& GL() { return m_GL; }
        ZRenderer::OpenGLES2::RendererFactory& Factory() { return m_Factory; }
        ZRenderer::OpenGLES2::Renderer& Renderer() { return static_cast<ZRenderer::OpenGLES2::Renderer&>(*m_Renderer); }
        // A plain (unbatchable) standard material, opaque white, blending off.
        ZRenderer::IStandardMaterial* Material() { return m_Material.get(); }

        static std::unique_ptr<ZRenderer::IStandardMaterial> Standard(std::unique_ptr<ZRenderer::IMaterial> material)
        {
            auto* standard = dynamic_cast<ZRenderer::IStandardMaterial*>(material.get());
            if (standard == nullptr)
                return nullptr;
            material.release();
            standard->DisableBlending();
            return std::unique_ptr<ZRenderer::IStandardMaterial>(standard);
        }

        void Clear(float r = 0, float g = 0, float b = 0, float a = 0)
        {
            m_Renderer->Clear(ZRenderer::ClearFlags::Colour, ZUtil::Colour<float>(r, g, b, a), 1.0f);
        }

        // A buffer of the factory holding the vertices.
        template <class T>
        std::unique_ptr<ZRenderer::IBuffer> Vertices(const std::vector<T>& vertices, uint32_t flags = 0)
        {
            return m_Factory.CreateVertexBuffer(
                flags, T::Format,
                ZRenderer::BufferReadView(vertices.data(), uint32_t(vertices.size()), sizeof(T), sizeof(T)), 1);
        }

        template <class Index>
        std::unique_ptr<ZRenderer::IBuffer> Indices(const std::vector<Index>& indices, uint32_t flags = 0)
        {
            const int32_t type = sizeof(Index) == 1 ? ZRenderer::BufferAttributeType::UnsignedByte
                                                    : ZRenderer::BufferAttributeType::UnsignedShort;
            return m_Factory.CreateIndexBuffer(
                flags, type,
                ZRenderer::BufferReadView(indices.data(), uint32_t(indices.size()), sizeof(Index), sizeof(Index)), 1);
        }

        // Draws at once with the rig's material unless another is given.
        void Draw(int32_t type, ZRenderer::IBuffer* vertices, ZRenderer::IBuffer* indices = nullptr,
                  ZRenderer::IMaterial* material = nullptr)
        {
            m_Renderer->Draw(type, ZRenderer::BufferRange(vertices), ZRenderer::BufferRange(indices),
                             material != nullptr ? material : m_Material.get());
        }

        // One window pixel, y from the bottom.
        Rgba Pixel(int x, int y)
        {
            const auto p = m_GL.ReadPixels(x, y, 1, 1);
            return Rgba(p[0], p[1], p[2], p[3]);
        }

    private:
        FenmoorTest::GLTestContext m_GL;
        ZRenderer::OpenGLES2::RendererFactory m_Factory;
        std::unique_ptr<ZRenderer::IRenderer> m_Renderer;
        std::unique_ptr<ZRenderer::IStandardMaterial> m_Material;
    };

    // An axis-aligned quad [x0, x1) x [y0, y1) in quad vertex order.
    inline std::vector<ZRenderer::VertexPos> Quad(float x0, float y0, float x1, float y1)
    {
        return {{b2Vec2(x0, y0)}, {b2Vec2(x1, y0)}, {b2Vec2(x0, y1)}, {b2Vec2(x1, y1)}};
    }
}

#define EXPECT_PIXEL(rig, x, y, expected)                                                                        \
    EXPECT_EQ(::RendererTest::ToText(expected), ::RendererTest::ToText((rig).Pixel((x), (y))))                   \
        << "pixel (" << (x) << ", " << (y) << ")"
