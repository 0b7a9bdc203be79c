#pragma once
// What the asset tests share: a program folder that runtimes without an
// application find their Media in (the working folder while the rig lives),
// and the real OpenGL renderer factory on the test display for textures.
#include "FrameworkTestSupport.h"
#include "Framework/Assets/TextureLoader.h"
#include "GLTestContext.h"
#include "TestFolders.h"
#include "ZRenderer/IRenderHost.h"
#include "ZRenderer/IRenderer.h"
#include "ZRenderer/ITexture2D.h"
#include "ZRenderer/OpenGLES2/RendererFactory.h"

#include <filesystem>
#include <memory>

namespace AssetsTest
{
    // A runtime without an application resolves "Media/..." below the working
    // folder: this makes a fresh folder the working folder and goes back to
    // the previous one when it ends.
    class MediaFolder
    {
    public:
        MediaFolder() : m_Previous(std::filesystem::current_path()), m_Root(FenmoorTest::MakeTempDir("assets"))
        {
            std::filesystem::create_directories(m_Root / "Media");
            std::filesystem::current_path(m_Root);
        }
        ~MediaFolder()
        {
            std::filesystem::current_path(m_Previous);
            std::error_code ignored;
            std::filesystem::remove_all(m_Root, ignored);
        }
        MediaFolder(const MediaFolder&) = delete;
        MediaFolder& operator=(const MediaFolder&) = delete;

        std::filesystem::path Media() const { return m_Root / "Media"; }

    private:
        std::filesystem::path m_Previous;
        std::filesystem::path m_Root;
    };

    // The real factory and its renderer on a small window.
    class GLRig : public ZRenderer::IRenderHost
    {
    public:
        GLRig() : m_GL(16, 16), m_Factory(this)
        {
            m_Renderer = m_Factory.CreateRenderer();
            m_Renderer->CreateDefaultResources();
        }
        ~GLRig() override { m_Renderer.reset(); }

        ZRenderer::IRenderer* GetRenderer() const override { return m_Renderer.get(); }
        std::filesystem::path GetResourceDirectory() const override { return FenmoorTest::SourceDir(); }
        b2Vec2 GetScreenSize() const override { return b2Vec2(16, 16); }
        float GetUIScale() const override { return 1.0f; }

        App::TextureLoader Loader() { return App::LoadThroughFactory(m_Factory); }

    private:
        FenmoorTest::GLTestContext m_GL;
        ZRenderer::OpenGLES2::RendererFactory m_Factory;
        std::unique_ptr<ZRenderer::IRenderer> m_Renderer;
    };
}
