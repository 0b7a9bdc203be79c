#pragma once
// The real OpenGL back end on the test display, for material and texture
// tests: a GL context, a host answering the source tree as resource folder
// (so the committed standard shader is used), the factory and its renderer
// targeting the window with a pixel-sized orthographic projection.
#include <epoxy/gl.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "GLTestContext.h"
#include "TestFolders.h"
#include "ZRenderer/BufferRange.h"
#include "ZRenderer/IRenderHost.h"
#include "ZRenderer/IRenderer.h"
#include "ZRenderer/OpenGLES2/Renderer.h"
#include "ZRenderer/OpenGLES2/RendererFactory.h"
#include "ZRenderer/PrimitiveType.h"
#include "ZRenderer/VertexTypes.h"
#include "ZUtil/Colour.h"

namespace MaterialTest
{
    class Rig : public ZRenderer::IRenderHost
    {
    public:
        explicit Rig(unsigned width = 64, unsigned height = 64, float uiScale = 1.0f)
            : m_GL(width, height), m_UIScale(uiScale), m_Factory(this)
        {
            m_Renderer = m_Factory.CreateRenderer();
            m_Renderer->CreateDefaultResources();
            m_Renderer->SetRenderTarget(nullptr);
            m_Renderer->SetOrthographic(0.0f, float(width), 0.0f, float(height), -1.0f, 1.0f);
        }

        ZRenderer::IRenderer* GetRenderer() const override { return m_Renderer.get(); }
        std::filesystem::path GetResourceDirectory() const override { return FenmoorTest::SourceDir(); }
        b2Vec2 GetScreenSize() const override { return b2Vec2(float(m_GL.Width()), float(m_GL.Height())); }
        float GetUIScale() const override { return m_UIScale; }

        // Read by textures when they load: tables of cases share one rig.
        void SetUIScale(float uiScale) { m_UIScale = uiScale; }

        FenmoorTest::GLTestContext& GL() { return m_GL; }
        ZRenderer::OpenGLES2::RendererFactory& Factory() { return m_Factory; }
        ZRenderer::OpenGLES2::Renderer& Renderer() { return static_cast<ZRenderer::OpenGLES2::Renderer&>(*m_Renderer); }

        void Clear(float r = 0, float g = 0, float b = 0, float a = 0)
        {
            m_Renderer->Clear(ZRenderer::ClearFlags::Colour, ZUtil::Colour<float>(r, g, b, a), 1.0f);
        }

        // A textured quad over the pixels [x0, x1) × [y0, y1) with texture
        // coordinates (u0, v0) to (u1, v1), drawn at once.
        void DrawQuad(ZRenderer::IMaterial* material, float x0, float y0, float x1, float y1, float u0 = 0,
                      float v0 = 0, float u1 = 1, float v1 = 1)
        {
            const ZRenderer::VertexPosUvs quad[4] = {
                {b2Vec2(x0, y0), b2Vec2(u0, v0)},
                {b2Vec2(x1, y0), b2Vec2(u1, v0)},
                {b2Vec2(x0, y1), b2Vec2(u0, v1)},
                {b2Vec2(x1, y1), b2Vec2(u1, v1)},
            };
            Draw(material, ZRenderer::PrimitiveType::Quads, quad, 4);
        }

        // Vertices of one of the vertex structures, drawn at once from client
        // memory.
        template <class V>
        void Draw(ZRenderer::IMaterial* material, int32_t primitive, const V* vertices, uint32_t count)
        {
            auto buffer = m_Factory.CreateVertexBuffer(4, V::Format,
                                                       ZRenderer::BufferReadView(vertices, count, sizeof(V), sizeof(V)), 1);
            m_Renderer->Draw(primitive, ZRenderer::BufferRange(buffer.get()), ZRenderer::BufferRange(), material);
        }

        // RGBA of one window pixel, y from the bottom.
        std::vector<int> Pixel(int x, int y)
        {
            m_Renderer->SetRenderTarget(nullptr);
            const auto p = m_GL.ReadPixels(x, y, 1, 1);
            return {p[0], p[1], p[2], p[3]};
        }

    private:
        FenmoorTest::GLTestContext m_GL;
        float m_UIScale;
        ZRenderer::OpenGLES2::RendererFactory m_Factory;
        std::unique_ptr<ZRenderer::IRenderer> m_Renderer;
    };

    // Red, green and blue within one step of rounding.
    inline ::testing::AssertionResult Near(const std::vector<int>& expected, const std::vector<int>& actual)
    {
        for (size_t i = 0; i < 3; ++i)
            if (std::abs(expected[i] - actual[i]) > 1)
                return ::testing::AssertionFailure() << "pixel (" << actual[0] << ", " << actual[1] << ", "
                                                     << actual[2] << ") is not (" << expected[0] << ", "
                                                     << expected[1] << ", " << expected[2] << ")";
        return ::testing::AssertionSuccess();
    }
}
