// The application over a project that names no start level: the framework
// entry reads the project, every frame only clears the window (the fade and
// level tasks draw nothing), and shut-down deletes the project.
#include "FrameworkTestSupport.h"
#include "Framework/FrameworkHooks.h"
#include "Framework/Runtime/ProjectRuntime.h"
#include "ZEngine/Application.h"
#include "ZRenderer/IRenderer.h"
#include "ZUtil/Colour.h"

#include <epoxy/gl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

TEST(FrameworkHooksTest, AProjectWithoutLevelsOnlyClearsTheWindow)
{
    if (!FenmoorTest::GLTestContext::DisplayAvailable())
        GTEST_SKIP() << "no X display";
    {
        Fenmoor::DataBuilder::ProjectRecord empty;
        empty.id = 1;
        FenmoorTest::ProjectApp rig(empty);
        ZEngine::Application& app = rig.Start();
        app.Start();
        ASSERT_NE(App::GetRunningProject(), nullptr) << "the project was read";
        EXPECT_EQ(App::GetRunningProject()->GetCurrentLevel(), nullptr);
        EXPECT_TRUE(App::GetFrameworkFailure().empty());

        for (int frame = 0; frame < 3; ++frame)
        {
            // Something to clear away.
            app.GetRenderer()->Clear(ZRenderer::ClearFlags::Colour, ZUtil::Colour<float>(0, 0, 1, 1), 1.0f);
            if (frame > 0)
                rig.Frame();
            app.Render();
            unsigned char pixel[4] = {1, 1, 1, 1};
            glReadPixels(32, 32, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
            EXPECT_THAT(pixel, testing::ElementsAre(0, 0, 0, 255)) << "frame " << frame;
        }
        app.Stop();
    }
    EXPECT_EQ(App::GetRunningProject(), nullptr) << "shut-down deleted the project";
}
