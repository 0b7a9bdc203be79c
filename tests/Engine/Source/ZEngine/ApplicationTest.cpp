// The application on a real OpenGL window: what it creates, the order of a
// frame, start-up and shut-down, drawing, and input on its way to the
// registries.
#include "AppTestSupport.h"
#include "InputRecorders.h"
#include "TestFolders.h"
#include "ZEngine/IPlatformSupport.h"
#include "ZEngine/Input/InputCodes.h"
#include "ZEngine/Input/PointerPhase.h"
#include "ZEngine/Input/SensorAverager.h"
#include "ZEngine/TaskManager.h"
#include "ZEngine/Text/GlyphAtlas.h"
#include "ZRenderer/FullScreenEffects.h"
#include "ZRenderer/IRenderBuffer.h"
#include "ZRenderer/RenderTexturePool.h"
#include "ZRenderer/IRenderTarget.h"
#include "ZRenderer/IRenderer.h"
#include "ZUtil/Colour.h"
#include "ZUtil/Exceptions.h"
#include "ZUtil/IMatrixStack.h"
#include "ZUtil/TimeStep.h"
#include "ZUtil/Utf8.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using AppTest::AppRig;
using AppTest::EventLog;
using AppTest::Hooks;
using AppTest::RecordingListener;
using AppTest::RecordingTask;
using testing::ElementsAre;
using testing::HasSubstr;

namespace
{
    // Every service the getters reach, by name, for the ones that are null.
    std::vector<std::string> MissingServices(const ZEngine::Application& app)
    {
        // Names are gathered in call order, so tests can match the exact list left after
        // shut-down; 25 getters are checked.
        std::vector<std::string> missing;
        auto check = [&](const void* p, const char* name) {
            if (!p)
                missing.push_back(name);
        };
        check(app.GetRandomGenerator(), "random");
        check(app.GetSoundManager(), "sound");
        check(app.GetMusicManager(), "music");
        check(app.GetAchievementManager(), "achievements");
        check(app.GetAdsManager(), "ads");
        check(app.GetAnalyticsManager(), "analytics");
        check(app.GetCloudManager(), "cloud");
        check(app.GetNotificationManager(), "notifications");
        check(app.GetDownloadManager(), "download");
        check(app.GetSocialManager(), "social");
        check(app.GetRecordingManager(), "recording");
        check(app.GetVideoManager(), "video");
        check(app.GetPlatformSupport(), "platform support");
        check(app.GetRendererFactory(), "renderer factory");
        check(app.GetRenderer(), "renderer");
        check(app.GetRenderTexturePool(), "render textures");
        check(app.GetFullScreenEffects(), "full-screen effects");
        check(app.GetPointerObserverRegistry(), "pointers");
        check(app.GetTouchpadObserverRegistry(), "touchpads");
        check(app.GetKeyboardObserverRegistry(), "keyboard");
        check(app.GetJoystickObserverRegistry(), "joysticks");
        check(app.GetMotionSensor(), "motion");
        check(app.GetRotationSensor(), "rotation");
        check(app.GetTaskManager(), "tasks");
        check(app.GetGlyphAtlas(), "glyph atlas");
        return missing;
    }

    // The comparison is exact: the stacks must be reset to identity, not merely near it.
    bool IsIdentity(const b2Mat44& m)
    {
        for (int row = 0; row < 4; ++row)
            for (int column = 0; column < 4; ++column)
                if (m(row, column) != (row == column ? 1.0f : 0.0f))
                    return false;
        return true;
    }

    // One frame of the given length, 1/60 s by default as in AppRig::Frame.
    ZUtil::TimeStep Step(float seconds = 1.0f / 60.0f) { return ZUtil::TimeStep(seconds, 1, seconds, 1.0f); }
}

TEST(ApplicationTest, InitialiseCreatesEveryServiceAndKeepsThePlatformFacts)
{
    FENMOOR_REQUIRE_DISPLAY();
    AppRig rig(320, 240);
    ZEngine::Application& app = rig.App();
    // 25 is every getter MissingServices checks, so not even the renderer factory or random
    // generator, which outlive shut-down, exists yet.
    EXPECT_EQ(MissingServices(app).size(), 25u) << "nothing exists before Initialise";
    rig.Initialise();

    EXPECT_THAT(MissingServices(app), testing::IsEmpty());
    EXPECT_EQ(app.GetPlatformName(), "Linux");
    EXPECT_EQ(app.GetPlatformTags(), ",desktop,keyboard");
    EXPECT_THAT(app.GetLanguages(), ElementsAre("de", "en"));
    // The rig passes a fresh temporary folder as the data directory and the parent of the build
    // media folder as the program folder.
    EXPECT_EQ(app.GetDataDirectory(), rig.DataDir());
    EXPECT_EQ(app.GetResourceDirectory(), FenmoorTest::BuildMediaDir().parent_path());
    EXPECT_EQ(app.GetResourceDirectory(), std::filesystem::path(ZUtil::ToUtf8(app.GetApplicationDirectory())));
    EXPECT_EQ(app.GetScreenSize().x, 320.0f);
    EXPECT_EQ(app.GetScreenSize().y, 240.0f);
    EXPECT_EQ(app.GetScaleFactor(), 1.0f);
    EXPECT_EQ(app.GetUIScale(), 1.0f);
    EXPECT_FALSE(app.IsLowFidelity());
    EXPECT_FALSE(app.IsKeyboardActive());
    app.SetKeyboardActive(true);
    EXPECT_TRUE(app.IsKeyboardActive());
}

TEST(ApplicationTest, LowFidelityIsAddedToThePlatformTags)
{
    FENMOOR_REQUIRE_DISPLAY();
    AppRig rig;
    AppTest::InitialiseOptions options;
    options.lowFidelity = true;
    rig.Initialise(options);
    EXPECT_EQ(rig.App().GetPlatformTags(), ",desktop,keyboard,lofi");
    EXPECT_TRUE(rig.App().IsLowFidelity());
}

TEST(ApplicationTest, AnUnknownRendererKindIsFatal)
{
    FENMOOR_REQUIRE_DISPLAY();
    AppRig rig;
    const std::wstring folder = ZUtil::FromUtf8(FenmoorTest::MakeTempDir().string());
    try
    {
        // Initialise is called directly, with renderer kind 1 where the rig passes 0; the rig
        // never marked the application live, so its destructor does not shut down this
        // half-initialised application.
        rig.App().Initialise(1, 320, 240, 1.0f, "Linux", folder, folder, folder, {}, "", false);
        FAIL() << "no exception";
    }
    catch (const ZUtil::NotSupportedException& e)
    {
        // The message starts with the component name and ends with the reason after a colon and a
        // newline.
        EXPECT_THAT(e.what(), testing::StartsWith("ZEngine/Application:"));
        EXPECT_THAT(e.what(), testing::EndsWith(":\nNo renderer system."));
    }
    EXPECT_EQ(rig.App().GetRenderer(), nullptr);
}

TEST(ApplicationTest, TheFrameworkStartsOnceEveryServiceExistsAndBeforeListenersHear)
{
    FENMOOR_REQUIRE_DISPLAY();
    AppRig rig;
    EventLog log;
    RecordingListener early(&rig.App(), 0, "early", log);
    std::unique_ptr<RecordingListener> registeredByFramework;
    // Runs inside Initialise; every service must already exist, and the listener it registers has
    // order -5, below the test's listener at 0.
    Hooks().initialise = [&](ZEngine::Application* app) {
        EXPECT_EQ(app, &rig.App());
        EXPECT_THAT(MissingServices(*app), testing::IsEmpty());
        log.push_back("framework");
        registeredByFramework = std::make_unique<RecordingListener>(app, -5, "fromFramework", log);
    };
    rig.Initialise();
    // The framework's listener hears first though it registered later: the lower order number goes
    // first.
    EXPECT_THAT(log, ElementsAre("framework", "fromFramework.initialised", "early.initialised"));

    log.clear();
    rig.App().Start();
    // Start notifies the listeners in the same order as initialisation.
    EXPECT_THAT(log, ElementsAre("fromFramework.start", "early.start"));
}

TEST(ApplicationTest, UpdateRunsTheFrameInOrder)
{
    FENMOOR_REQUIRE_DISPLAY();
    AppRig rig;
    rig.Initialise();
    ZEngine::Application& app = rig.App();
    EventLog log;
    AppTest::KeyboardRecorder keyboard(app, log);
    AppTest::JoystickRecorder joystick(app, log);
    AppTest::PointerRecorder pointer(app, log);
    AppTest::TouchpadRecorder touchpad(app, log);
    auto task = std::make_shared<RecordingTask>("task", log);
    app.GetTaskManager()->AddTask(task);

    const b2Vec3 sample(1.0f, 2.0f, 3.0f);
    // Fed before Update, so the hook and the task each show whether the sensors have taken the
    // sample by their turn.
    app.AddMotionSample(sample);
    app.AddRotationSample(sample);
    Hooks().update = [&](ZEngine::Application*, const ZUtil::TimeStep& step) {
        log.push_back("framework");
        EXPECT_EQ(step.GetRealDelta(), 0.25f);
        EXPECT_EQ(app.GetMotionSensor()->GetValue().z, 0.0f) << "the sensors update after the framework";
    };
    task->onUpdate = [&] {
        EXPECT_EQ(app.GetMotionSensor()->GetValue().z, 3.0f) << "tasks see this frame's sensor values";
        EXPECT_EQ(app.GetRotationSensor()->GetValue().y, 2.0f);
    };

    app.Update(Step(0.25f));
    // The framework runs first, then the pointer and touchpad pre-steps; the task added before
    // this update is announced and updated in it, then joysticks and keyboard, and the pointer and
    // touchpad post-steps come last.
    EXPECT_THAT(log, ElementsAre("framework", "pointer.pre", "touchpad.pre", "task.added", "task.update",
                                 "joystick.update", "keyboard.update", "pointer.post", "touchpad.post"));
}

TEST(ApplicationTest, RenderClearsAndDrawsTasksInPixelSpace)
{
    FENMOOR_REQUIRE_DISPLAY();
    AppRig rig(200, 100);
    rig.Initialise();
    ZEngine::Application& app = rig.App();
    EventLog log;
    auto task = std::make_shared<RecordingTask>("task", log);
    int checkedFrames = 0;
    task->onRender = [&](ZRenderer::IRenderer* renderer) {
        EXPECT_EQ(renderer, app.GetRenderer());
        const b2Mat44& projection = renderer->GetProjectionStack().GetMatrix();
        // x from 0 to 200 and y from 0 to 100 cover the screen, y up.
        EXPECT_FLOAT_EQ(projection(0, 0), 2.0f / 200.0f);
        EXPECT_FLOAT_EQ(projection(1, 1), 2.0f / 100.0f);
        EXPECT_FLOAT_EQ(projection(0, 3), -1.0f);
        EXPECT_FLOAT_EQ(projection(1, 3), -1.0f);
        EXPECT_TRUE(IsIdentity(renderer->GetModelStack().GetMatrix()));
        EXPECT_TRUE(IsIdentity(renderer->GetViewStack().GetMatrix()));
        // Left behind on purpose: the next frame starts from identity again.
        renderer->GetModelStack().Translate(5.0f, 5.0f, 0.0f);
        renderer->GetViewStack().Scale(2.0f, 2.0f, 1.0f);
        ++checkedFrames;
    };
    app.GetTaskManager()->AddTask(task);

    // Cleared to red before the frames, so a black centre proves each frame does its own clear.
    app.GetRenderer()->Clear(ZRenderer::ClearFlags::Colour, ZUtil::Colour<float>(1.0f, 0.0f, 0.0f, 1.0f), 1.0f);
    rig.Frame();
    rig.Frame();
    EXPECT_EQ(checkedFrames, 2);
    // Opposite corners match, so the clear covers the whole 200 by 100 window.
    EXPECT_EQ(rig.GL().PixelAt(0, 0), rig.GL().PixelAt(199, 99));
    const auto pixels = rig.GL().ReadPixels(100, 50, 1, 1);
    EXPECT_THAT(pixels, ElementsAre(0, 0, 0, 255)) << "the frame starts cleared to opaque black";
}

TEST(ApplicationTest, ShutdownTellsListenersThenTheFrameworkThenReleasesTheServices)
{
    FENMOOR_REQUIRE_DISPLAY();
    AppRig rig;
    rig.Initialise();
    ZEngine::Application& app = rig.App();
    EventLog log;
    RecordingListener listener(&app, 0, "listener", log);
    Hooks().shutdown = [&](ZEngine::Application* a) {
        log.push_back("framework");
        EXPECT_THAT(MissingServices(*a), testing::IsEmpty()) << "the framework shuts down first";
    };
    auto task = std::make_shared<RecordingTask>("task", log);
    // Runs when the task manager drops the last reference during shut-down, since the test
    // releases its own reference beforehand.
    task->onDestroyed = [&] {
        log.push_back("task destroyed");
        EXPECT_EQ(app.GetGlyphAtlas(), nullptr) << "the atlas goes first";
        EXPECT_NE(app.GetKeyboardObserverRegistry(), nullptr) << "registries go after the tasks";
        EXPECT_NE(app.GetRenderer(), nullptr);
        EXPECT_NE(app.GetSoundManager(), nullptr);
    };
    app.GetTaskManager()->AddTask(task);
    // The update is what adds the task to the manager, as the frame-order test shows with
    // "task.added".
    app.Update(Step());
    // After this the task manager holds the only reference, so the task's destruction shows when
    // the manager releases its tasks.
    task.reset();
    log.clear();

    app.Stop();
    rig.Shutdown();
    // Listeners hear stop and shutdown, then the framework shuts down, then the tasks are
    // released.
    EXPECT_THAT(log, ElementsAre("listener.stop", "listener.shutdown", "framework", "task destroyed"));
    // Left for the destructor, which runs while the context still exists.
    // The render textures and effects went before the renderer they use.
    EXPECT_THAT(MissingServices(app), ElementsAre("sound", "music", "achievements", "ads", "analytics", "cloud",
                                                  "notifications", "download", "social", "recording", "video",
                                                  "platform support", "renderer", "render textures",
                                                  "full-screen effects", "pointers", "touchpads",
                                                  "keyboard", "joysticks", "motion", "rotation", "tasks",
                                                  "glyph atlas"));
    // The factory and the random generator stay until the destructor.
    EXPECT_NE(app.GetRendererFactory(), nullptr);
    EXPECT_NE(app.GetRandomGenerator(), nullptr);
}

TEST(ApplicationTest, PointerPositionsTurnFromWindowToEngineCoordinates)
{
    FENMOOR_REQUIRE_DISPLAY();
    AppRig rig(320, 240);
    rig.Initialise();
    ZEngine::Application& app = rig.App();
    EventLog log;
    AppTest::PointerRecorder pointer(app, log);
    AppTest::TouchpadRecorder touchpad(app, log);

    // The window is 240 high and window y counts downward, so engine y is 240 minus window y:
    // (10,0) becomes (10,240), (300,240) becomes (300,0) and (300,40) becomes (300,200).
    app.OnPointerPressed(1, 1, 10.0f, 0.0f, 0.5f);
    app.OnPointerMoved(1, 1, 300.0f, 240.0f, 0.6f);
    app.OnPointerReleased(1, 1, 300.0f, 40.0f, 0.7f);
    app.OnPointerScrolled(-2.0f, 0.8f);
    // Touch positions pass through unflipped, and touch id 7 is logged as 0, like pointer 1 above.
    app.OnTouchBegan(7, 10.0f, 0.0f, 0.9f);
    app.OnTouchEnded(7, 12.0f, 5.0f, 1.0f);
    EXPECT_THAT(log, ElementsAre("pointer 0 phase 1 kind 1 (10,240)", "pointer 0 phase 2 kind 1 (300,0)",
                                 "pointer 0 phase 0 kind 1 (300,200)", "scroll -2", "touch 0 phase 1 (10,0)",
                                 "touch 0 phase 0 (12,5)"));
}

TEST(ApplicationTest, KeysAndJoysticksReachTheirRegistries)
{
    FENMOOR_REQUIRE_DISPLAY();
    AppRig rig;
    rig.Initialise();
    ZEngine::Application& app = rig.App();
    EventLog log;
    AppTest::KeyboardRecorder keyboard(app, log);
    AppTest::JoystickRecorder joystick(app, log);

    app.OnKeyPressed('a', 0.1f);
    app.OnKeyPressed('a', 0.2f); // a repeat: dropped by the registry
    app.OnKeyReleased('a', 0.3f);
    app.OnJoystickButtonPressed(1, 4, 0.4f);
    app.OnJoystickButtonReleased(1, 4, 0.5f);
    app.OnJoystickAxisMoved(1, ZEngine::PackInputCode("x"), 50.0f, 0.6f);
    // 'a' shows as its character code 97, and the repeated press adds no second "key.down".
    EXPECT_THAT(log, ElementsAre("key.down 97", "key.up 97", "button.down 1 4", "button.up 1 4", "axis 1 120 50"));
}

TEST(ApplicationTest, LosingTheFocusReleasesEverythingHeld)
{
    FENMOOR_REQUIRE_DISPLAY();
    AppRig rig(320, 240);
    rig.Initialise();
    ZEngine::Application& app = rig.App();
    EventLog log;
    AppTest::KeyboardRecorder keyboard(app, log);
    AppTest::JoystickRecorder joystick(app, log);
    AppTest::PointerRecorder pointer(app, log);

    // 'a' is released before the focus is lost, so only Left, joystick button 2 and the pointer
    // are still held.
    app.OnKeyPressed(ZEngine::Keys::Left, 0.1f);
    app.OnKeyPressed('a', 0.1f);
    app.OnKeyReleased('a', 0.2f);
    app.OnJoystickButtonPressed(0, 2, 0.2f);
    app.OnPointerPressed(2, 2, 5.0f, 5.0f, 0.3f);
    log.clear();

    app.OnFocusLost(1.0f);
    // The pointer is cancelled with phase 3 at (0,0), Left goes up and the joystick button goes
    // up.
    EXPECT_THAT(log, ElementsAre("pointer 0 phase 3 kind 0 (0,0)", "key.up " + std::to_string(ZEngine::Keys::Left),
                                 "button.up 0 2"));

    // The releases that arrive later find nothing held.
    log.clear();
    app.OnKeyReleased(ZEngine::Keys::Left, 2.0f);
    app.OnJoystickButtonReleased(0, 2, 2.0f);
    app.OnPointerReleased(2, 2, 5.0f, 5.0f, 2.0f);
    // The registries have already forgotten these inputs, so the real releases produce no "up"
    // entries.
    EXPECT_THAT(log, testing::Not(testing::Contains(HasSubstr("up"))));
}

TEST(ApplicationTest, ResizeAndANewContextReachTheRendererBeforeOtherListeners)
{
    FENMOOR_REQUIRE_DISPLAY();
    AppRig rig(320, 240);
    rig.Initialise();
    ZEngine::Application& app = rig.App();
    EventLog log;
    // Order -999 is lower than any other listener in these tests, yet the resize check inside it
    // finds the renderer already resized.
    RecordingListener listener(&app, -999, "l", log);
    listener.onResized = [&] {
        ZRenderer::IRenderTarget* screen = app.GetRenderer()->GetDefaultRenderTarget();
        EXPECT_EQ(screen->GetWidth(), 200);
        EXPECT_EQ(screen->GetHeight(), 100);
    };
    app.Resize(200, 100);
    // A second resize to the same size adds no second "resized" entry.
    app.Resize(200, 100);
    app.HandleContextRecreated();
    EXPECT_THAT(log, ElementsAre("l.resized(200x100)", "l.context"));
    EXPECT_EQ(app.GetUIScale(), 1.0f);

    // Drawing goes on in the new size after the context was recreated.
    app.GetRenderer()->Clear(ZRenderer::ClearFlags::Colour, ZUtil::Colour<float>(1.0f, 1.0f, 1.0f, 1.0f), 1.0f);
    rig.Frame();
    // (150,50) lies within the new 200 by 100 size; black there means the white clear was replaced
    // by this frame's clear.
    EXPECT_THAT(rig.GL().ReadPixels(150, 50, 1, 1), ElementsAre(0, 0, 0, 255));
}

TEST(ApplicationTest, ScreenSizedRenderTexturesAndBlitPassesFollowTheFrame)
{
    FENMOOR_REQUIRE_DISPLAY();
    AppRig rig(320, 240);
    rig.Initialise();
    ZEngine::Application& app = rig.App();
    ZRenderer::RenderTexturePool& pool = *app.GetRenderTexturePool();
    ZRenderer::FullScreenEffects& effects = *app.GetFullScreenEffects();

    // A capture blitted back inside a task's drawing uses the frame's first
    // copy pass; the next frame starts from the first pass again.
    EventLog log;
    auto task = std::make_shared<RecordingTask>("task", log);
    std::vector<int> passesInFrame;
    task->onRender = [&](ZRenderer::IRenderer*) {
        // A capture taken from the pool, ended and blitted back inside the task's drawing;
        // GetPassIndex is read right after the blit.
        effects.BeginPooledCapture();
        effects.EndCapture();
        effects.BlitCapture(true);
        passesInFrame.push_back(effects.GetPassIndex());
    };
    app.GetTaskManager()->AddTask(task);
    rig.Frame();
    rig.Frame();
    // Each frame sees pass 1 again, and between frames the index is back at 0.
    EXPECT_THAT(passesInFrame, ElementsAre(1, 1));
    EXPECT_EQ(effects.GetPassIndex(), 0);
    // Removing the task takes effect at the next update, and releasing the captures puts their
    // textures back in the pool as free ones.
    app.GetTaskManager()->RemoveTask(task);
    app.Update(Step());
    effects.ReleaseCaptures();

    // A free screen-sized texture of the old size is dropped on resize.
    ASSERT_GE(pool.GetFreeCount(), 1u);
    // Resizing drops the free screen-sized texture made for 320 by 240.
    app.Resize(200, 100);
    EXPECT_EQ(pool.GetFreeCount(), 0u);
    // A new screen-sized texture is made at the current size, which the pool now reports as 200 by
    // 100.
    ZRenderer::IRenderTexture* texture = pool.AcquireScreenSized(false, 0, 0, 0, 0);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(pool.GetScreenSize(), std::make_pair(200u, 100u));
    // Still handed out, and a capture still running, at shut-down: both end
    // while the renderer they use exists (the address sanitizer watches).
    effects.BeginPooledCapture();
}
