#pragma once
// The real OpenGL back end on the test display, as the application would
// give it to text: a GL context, the factory and its renderer drawing to the
// window with a pixel-sized projection (y up), and the glyph atlas.
#include "GLTestContext.h"
#include "TestFolders.h"
#include "ZEngine/Text/Font.h"
#include "ZEngine/Text/GlyphAtlas.h"
#include "ZEngine/Text/ITextServices.h"
#include "ZRenderer/IRenderHost.h"
#include "ZRenderer/IRenderer.h"
#include "ZRenderer/OpenGLES2/RendererFactory.h"
#include "ZUtil/Colour.h"
#include "ZUtil/IMatrixStack.h"


#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace TextTest
{
    using Rgba = ZUtil::Colour<unsigned char>;

    // Pixel rectangle [x0, x1) x [y0, y1), y from the bottom.
    struct PixelBox
    {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool Empty() const { return x1 <= x0 || y1 <= y0; }
    };

    class GLRig : public ZRenderer::IRenderHost, public ZEngine::ITextServices
    {
    public:
        explicit GLRig(unsigned width = 128, unsigned height = 64,
                       std::size_t atlasPages = ZEngine::GlyphAtlas::DefaultPageBudget)
            : m_GL(width, height), m_Factory(this)
        {
            m_Renderer = m_Factory.CreateRenderer();
            m_Renderer->CreateDefaultResources();
            m_Atlas = std::make_unique<ZEngine::GlyphAtlas>(this, atlasPages);
            BeginFrame();
        }

        ~GLRig() override
        {
            // Fonts keep records that point into the atlas; the atlas's
            // textures and every label's resources go before the renderer.
            ZEngine::Font::ClearCache();
            m_Atlas.reset();
            m_Renderer.reset();
        }

        // IRenderHost and ITextServices
        ZRenderer::IRenderer* GetRenderer() const override { return m_Renderer.get(); }
        ZRenderer::IRendererFactory* GetRendererFactory() const override
        {
            return const_cast<ZRenderer::OpenGLES2::RendererFactory*>(&m_Factory);
        }
        ZEngine::GlyphAtlas* GetGlyphAtlas() const override { return m_Atlas.get(); }
        std::filesystem::path GetResourceDirectory() const override { return FenmoorTest::SourceDir(); }
        b2Vec2 GetScreenSize() const override { return b2Vec2(float(m_GL.Width()), float(m_GL.Height())); }
        float GetUIScale() const override { return 1.0f; }

        ZRenderer::IRenderer& Renderer() { return *m_Renderer; }

        // Screen target, pixel projection, identity model, cleared to black.
        void BeginFrame()
        {
            m_Renderer->SetRenderTarget(nullptr);
            m_Renderer->SetOrthographic(0.0f, float(m_GL.Width()), 0.0f, float(m_GL.Height()), -100.0f, 100.0f);
            m_Renderer->GetModelStack().LoadIdentity();
            m_Renderer->GetViewStack().LoadIdentity();
            m_Renderer->Clear(ZRenderer::ClearFlags::Colour, ZUtil::Colour<float>(0, 0, 0, 1), 1.0f);
        }

        void EndFrame() { m_Renderer->Flush(); }

        Rgba Pixel(int x, int y)
        {
            const auto p = m_GL.ReadPixels(x, y, 1, 1);
            return Rgba(p[0], p[1], p[2], p[3]);
        }

        // The smallest box holding every pixel that is not black.
        PixelBox LitBox()
        {
            const int w = int(m_GL.Width()), h = int(m_GL.Height());
            const auto p = m_GL.ReadPixels(0, 0, w, h);
            PixelBox box{w, h, 0, 0};
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                {
                    const std::uint8_t* px = &p[(std::size_t(y) * w + x) * 4];
                    if (px[0] || px[1] || px[2])
                    {
                        box.x0 = std::min(box.x0, x);
                        box.y0 = std::min(box.y0, y);
                        box.x1 = std::max(box.x1, x + 1);
                        box.y1 = std::max(box.y1, y + 1);
                    }
                }
            return box;
        }

        std::vector<std::uint8_t> AllPixels() { return m_GL.ReadPixels(0, 0, int(m_GL.Width()), int(m_GL.Height())); }

    private:
        FenmoorTest::GLTestContext m_GL;
        ZRenderer::OpenGLES2::RendererFactory m_Factory;
        std::unique_ptr<ZRenderer::IRenderer> m_Renderer;
        std::unique_ptr<ZEngine::GlyphAtlas> m_Atlas;
    };
}
