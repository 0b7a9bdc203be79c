// The application over the build's demo project, which names no start level:
// the framework entry reads the project, every frame only clears the window,
// and shut-down deletes the project.
#include "Framework/FrameworkHooks.h"
#include "Framework/Runtime/ProjectRuntime.h"
#include "TestFolders.h"
#include "ZEngine/Application.h"
#include "ZEngine/TaskManager.h"
#include "ZRenderer/IRenderer.h"
#include "ZUtil/Colour.h"
#include "ZUtil/TimeStep.h"
#include "ZUtil/Utf8.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <epoxy/gl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>

TEST(FrameworkHooksTest, AProjectWithoutLevelsOnlyClearsTheWindow)
{
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display)
        GTEST_SKIP() << "no X display";
    sf::RenderWindow window(sf::VideoMode(160, 120), "Fenmoor test");
    ASSERT_TRUE(window.setActive(true));
    auto app = std::make_unique<ZEngine::Application>();
    const std::wstring program = ZUtil::FromUtf8(FenmoorTest::BuildMediaDir().parent_path().string());
    const std::wstring data = ZUtil::FromUtf8(FenmoorTest::MakeTempDir().string());
    app->Initialise(0, 160, 120, 1.0f, "Linux", program, data, data, {"en"}, ",desktop,keyboard", false);
    app->Start();
    ASSERT_NE(App::GetRunningProject(), nullptr) << "the demo project was read";
    EXPECT_EQ(App::GetRunningProject()->GetCurrentLevel(), nullptr);

    for (int frame = 0; frame < 3; ++frame)
    {
        // Something to clear away.
        app->GetRenderer()->Clear(ZRenderer::ClearFlags::Colour, ZUtil::Colour<float>(0, 0, 1, 1), 1.0f);
        if (frame > 0)
            app->Update(ZUtil::TimeStep(1.0f / 60.0f, 1, 1.0f / 60.0f, 1.0f));
        app->Render();
        window.display();
        // The back buffer is undefined after a swap; draw once more to read it.
        app->Render();
        unsigned char pixel[4] = {1, 1, 1, 1};
        glReadPixels(80, 60, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        EXPECT_THAT(pixel, testing::ElementsAre(0, 0, 0, 255)) << "frame " << frame;
    }
    EXPECT_FALSE(app->GetTaskManager()->Update(ZUtil::TimeStep::Zero())) << "no tasks were added";

    app->Stop();
    app->Shutdown();
    EXPECT_EQ(App::GetRunningProject(), nullptr);
    app.reset();
}
