// A texture may be released after the renderer it was made with (a font
// cache or a level freed late in shut-down): it must then leave the gone
// renderer's caches alone, as buffers do, and still talk to GL itself.
#include <gtest/gtest.h>

#include "GLTestContext.h"
#include "TestFolders.h"
#include "ZRenderer/IRenderHost.h"
#include "ZRenderer/Image2D.h"
#include "ZRenderer/OpenGLES2/Renderer.h"
#include "ZRenderer/OpenGLES2/RendererFactory.h"
#include "ZRenderer/OpenGLES2/Texture2D.h"
#include "ZRenderer/TextureFilter.h"
#include "ZRenderer/TextureFormat.h"
#include "ZRenderer/TextureWrap.h"
#include "ZUtil/Colour.h"

#include <epoxy/gl.h>

using namespace ZRenderer;

namespace
{
    // A host whose renderer can be destroyed while the GL context lives on.
    class Host : public IRenderHost
    {
    public:
        Host() : m_GL(16, 16), m_Factory(this)
        {
            m_Renderer = m_Factory.CreateRenderer();
            m_Renderer->CreateDefaultResources();
        }
        ~Host() override { m_Renderer.reset(); }

        IRenderer* GetRenderer() const override { return m_Renderer.get(); }
        std::filesystem::path GetResourceDirectory() const override { return FenmoorTest::SourceDir(); }
        b2Vec2 GetScreenSize() const override { return b2Vec2(16, 16); }
        float GetUIScale() const override { return 1.0f; }

        OpenGLES2::RendererFactory& Factory() { return m_Factory; }
        void DestroyRenderer() { m_Renderer.reset(); }

    private:
        FenmoorTest::GLTestContext m_GL;
        OpenGLES2::RendererFactory m_Factory;
        std::unique_ptr<IRenderer> m_Renderer;
    };

    GLint BoundMinFilter(GLuint name)
    {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, name);
        GLint filter = 0;
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &filter);
        return filter;
    }
}

// Made from an image and as a render target, used, then outliving the
// renderer: its setters and uploads still reach GL, reading back (which
// needs the renderer's framebuffers) gives nothing, and releasing it touches
// no freed memory (the sanitizer build reports any such touch).
TEST(TextureLifetime, ATextureReleasedAfterItsRendererTouchesNothingOfIt)
{
    FENMOOR_REQUIRE_DISPLAY();
    Host host;
    Image2D<ZUtil::Colour<unsigned char>> image(4, 4);
    std::unique_ptr<ITexture2D> fromImage = host.Factory().CreateTextureFromImage(
        &image, TextureFormat::RGBA, TextureWrap::Clamp, TextureWrap::Clamp, TextureFilter::Nearest,
        TextureFilter::Nearest);
    auto target = std::make_unique<OpenGLES2::Texture2D>(&host, 8, 8, TextureFormat::RGBA, TextureWrap::Clamp,
                                                         TextureWrap::Clamp, TextureFilter::Nearest,
                                                         TextureFilter::Nearest);
    ASSERT_NE(nullptr, fromImage);
    // Bound on the renderer's units and keyed in its framebuffer pool.
    host.GetRenderer()->SetRenderTarget(target->GetRenderTarget());
    ASSERT_NE(nullptr, target->ReadPixels());
    host.GetRenderer()->SetRenderTarget(nullptr);

    host.DestroyRenderer();

    auto* texture = static_cast<OpenGLES2::Texture2D*>(fromImage.get());
    texture->SetMinFilter(TextureFilter::Linear);
    EXPECT_EQ(GL_LINEAR, BoundMinFilter(texture->GetName()));
    texture->Fill(ZUtil::Colour<unsigned char>(1, 2, 3, 4));
    texture->SetSubImage(0, 0, &image);
    EXPECT_EQ(nullptr, target->ReadPixels());

    fromImage.reset();
    target.reset();
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
}
