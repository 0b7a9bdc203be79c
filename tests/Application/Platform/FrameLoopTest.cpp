// The frame loop over a real window and a real application: passes and
// their steps, window events on their way to the engine, resizes and
// rebuilds.
#include "GLTestContext.h"
#include "GameRig.h"
#include "LogCapture.h"
#include "Platform/FrameLoop.h"
#include "Platform/XErrorLog.h"
#include "ZEngine/Application.h"
#include "ZEngine/ApplicationStateChangeListener.h"
#include "ZEngine/Input/InputCodes.h"
#include "ZEngine/Input/JoystickObserver.h"
#include "ZEngine/TaskManager.h"
#include "ZRenderer/IImage2D.h"
#include "ZRenderer/IRenderTexture.h"
#include "ZRenderer/IRenderer.h"
#include "ZRenderer/IRendererFactory.h"
#include "ZRenderer/TextureFilter.h"
#include "ZRenderer/TextureFormat.h"
#include "ZRenderer/TextureWrap.h"
#include "ZUtil/Colour.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

// Last: Xlib defines macros (None, Bool) that other headers use as names.
#include <X11/Xlib.h>

using namespace Fenmoor::Platform;
using GameTest::GameRig;
using testing::ElementsAre;
using testing::IsEmpty;

namespace
{
    // Builds a key event. The last two fields of SFML's key event, shift and system, are always
    // false here, so only Alt and Control shortcuts can be tested.
    sf::Event Key(sf::Event::EventType type, sf::Keyboard::Key code, bool alt = false, bool control = false)
    {
        sf::Event event;
        event.type = type;
        event.key = {code, alt, control, false, false};
        return event;
    }

    // Builds a mouse button event at window pixel (x, y), with y counted down from the top as SFML
    // reports it; the tests expect the loop to hand the engine y counted up.
    sf::Event Button(sf::Event::EventType type, sf::Mouse::Button button, int x, int y)
    {
        sf::Event event;
        event.type = type;
        event.mouseButton = {button, x, y};
        return event;
    }

    // A pointer move to (x, y) in window pixels, y down.
    sf::Event Moved(int x, int y)
    {
        sf::Event event;
        event.type = sf::Event::MouseMoved;
        event.mouseMove = {x, y};
        return event;
    }

    // An event with only its type set, for focus, close, mouse-left and resize. The other fields
    // stay unset, so a test's expectations must not rest on them; the resize test expects the size
    // the window itself reports.
    sf::Event Plain(sf::Event::EventType type)
    {
        sf::Event event;
        event.type = type;
        return event;
    }

    // Records, in order, each context recreation as "context" and each screen resize as "resized
    // WxH", with the size truncated to whole pixels, so a test can check both what the game was
    // told and in what order.
    struct ContextListener : ZEngine::ApplicationStateChangeListener
    {
        explicit ContextListener(ZEngine::Application* app) : ApplicationStateChangeListener(app, 0) {}
        void OnContextRecreated() override { events.push_back("context"); }
        void OnScreenResized(const b2Vec2& size) override
        {
            events.push_back("resized " + std::to_string(int(size.x)) + "x" + std::to_string(int(size.y)));
        }
        std::vector<std::string> events;
    };

    // Passes until the window's own start-up events (mapping, focus) have
    // come and gone, so that a test sees only what it causes.
    void Settle(FrameLoop& loop)
    {
        // Five passes with 5 ms between them give the window manager about 25 ms to deliver its
        // start-up events before a test attaches its recorders.
        for (int i = 0; i < 5; ++i)
        {
            loop.RunPass();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
}

TEST(FrameLoop, TheFirstPassOnlyDrawsAndEveryLaterPassUpdatesOnce)
{
    FENMOOR_REQUIRE_DISPLAY();
    GameRig rig;
    auto task = std::make_shared<GameTest::StepRecorder>();
    rig.App().GetTaskManager()->AddTask(task);
    // The task is added before the loop's first pass, so it sees every pass, the first included.
    FrameLoop loop(rig.Session(), 20, false);

    // The first pass has no previous frame to measure from, so the task must have recorded no
    // step.
    loop.RunPass();
    EXPECT_THAT(task->steps, IsEmpty());
    for (int i = 0; i < 3; ++i)
    {
        // The 2 ms pauses give each later pass a measurable frame time.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        loop.RunPass();
    }
    // Each of the three later passes updates exactly once.
    ASSERT_EQ(3u, task->steps.size());
    float measured = 0.0f;
    for (const ZUtil::TimeStep& step : task->steps)
    {
        // Without vsync the step is the frame time, capped; a frame whose
        // window lost the focus to another test's window counts 0.
        EXPECT_EQ(std::min(step.GetRealDelta(), 0.1f), step.GetUnpausedDelta());
        EXPECT_EQ(step.GetRealDelta() > 0.0f ? 1 : 0, step.GetStepCount());
        measured += step.GetRealDelta();
    }
    // Three frames of at least 2 ms each add up to more than 2 ms even if two of them lost the
    // focus and count 0; the 30 s bound only rejects a grossly wrong unit.
    EXPECT_GT(measured, 0.002f);
    EXPECT_LT(measured, 30.0f);
}

TEST(FrameLoop, AFocusLossReleasesWhatIsHeldAndGivesAnEmptyStep)
{
    FENMOOR_REQUIRE_DISPLAY();
    GameRig rig;
    FrameLoop loop(rig.Session(), 20, false);
    // Settling before the task and recorders are attached keeps the window's start-up events out
    // of what they record.
    Settle(loop);
    auto task = std::make_shared<GameTest::StepRecorder>();
    rig.App().GetTaskManager()->AddTask(task);
    GameTest::KeyRecorder keys(rig.App().GetKeyboardObserverRegistry());
    GameTest::PointerRecorder pointers(rig.App().GetPointerObserverRegistry());
    // This pass gives the task its first step, so the step after the focus loss is the second.
    loop.RunPass();

    // Other tests' windows on the same display may have taken the focus.
    loop.HandleEvent(Plain(sf::Event::GainedFocus));
    ASSERT_TRUE(loop.IsFocused());
    // A held key and a held left button are what the focus loss must let go of; window y 20 in a
    // 240-pixel-high window is engine y 240 − 20 = 220.
    loop.HandleEvent(Key(sf::Event::KeyPressed, sf::Keyboard::A));
    loop.HandleEvent(Button(sf::Event::MouseButtonPressed, sf::Mouse::Left, 10, 20));
    loop.HandleEvent(Plain(sf::Event::LostFocus));
    EXPECT_FALSE(loop.IsFocused());
    EXPECT_THAT(keys.events, ElementsAre("pressed 97", "released 97"));
    // The held button is let go as a cancel with kind 0 at 0,0, not as an up for kind 1 at its
    // position.
    EXPECT_THAT(pointers.events, ElementsAre("down kind 1 at 10,220", "cancel kind 0 at 0,0"));
    // The pass after the loss measures no time: a real delta of 0 and no step count, as in the
    // FrameTimer case for a frame after a focus loss.
    loop.RunPass();
    ASSERT_EQ(2u, task->steps.size());
    EXPECT_EQ(0.0f, task->steps.back().GetRealDelta());
    EXPECT_EQ(0, task->steps.back().GetStepCount());

    // Only a change of focus counts.
    loop.HandleEvent(Plain(sf::Event::LostFocus));
    // Losing and regaining focus with nothing held gives no key events, and the repeated
    // GainedFocus changes nothing, so the count stays at the two from before.
    loop.HandleEvent(Plain(sf::Event::GainedFocus));
    loop.HandleEvent(Plain(sf::Event::GainedFocus));
    EXPECT_TRUE(loop.IsFocused());
    EXPECT_EQ(2u, keys.events.size());
}

TEST(FrameLoop, KeysReachTheGameExceptTheWindowShortcuts)
{
    FENMOOR_REQUIRE_DISPLAY();
    GameRig rig;
    FrameLoop loop(rig.Session(), 20, false);
    const std::string ret = std::to_string(ZEngine::Keys::Return);
    // Each case gives the full-screen flag before, the key with its modifiers, what the key
    // observer must receive, whether a rebuild is requested, and the full-screen and border flags
    // after.
    struct Case
    {
        const char* name;
        bool fullscreen;
        sf::Keyboard::Key code;
        bool alt;
        bool control;
        std::vector<std::string> delivered;
        bool rebuild;
        bool fullscreenAfter;
        bool borderAfter;
    };
    // Alt+Return toggles full screen from either state; Ctrl+Return turns the border off only in a
    // window and in full screen reaches the game as a plain Return; a shortcut that acts is not
    // delivered.
    const Case cases[] = {
        {"A", false, sf::Keyboard::A, false, false, {"pressed 97", "released 97"}, false, false, true},
        {"Return", false, sf::Keyboard::Return, false, false, {"pressed " + ret, "released " + ret}, false, false, true},
        {"Alt+Return windowed", false, sf::Keyboard::Return, true, false, {}, true, true, true},
        {"Alt+Return full screen", true, sf::Keyboard::Return, true, false, {}, true, false, true},
        {"Ctrl+Return windowed", false, sf::Keyboard::Return, false, true, {}, true, false, false},
        {"Ctrl+Return full screen", true, sf::Keyboard::Return, false, true, {"pressed " + ret, "released " + ret},
         false, true, true},
        {"unknown key", false, sf::Keyboard::Unknown, false, false,
         {"pressed " + std::to_string(ZEngine::Keys::Unknown), "released " + std::to_string(ZEngine::Keys::Unknown)},
         false, false, true},
    };
    for (const Case& c : cases)
    {
        GameTest::KeyRecorder keys(rig.App().GetKeyboardObserverRegistry());
        // Fresh settings each case, so one case's toggled full-screen or border flag does not
        // carry into the next; the unaffected cases expect the border SmallWindow leaves on.
        rig.Session().Settings() = GameTest::SmallWindow();
        rig.Session().Settings().fullscreen = c.fullscreen;
        // Keyboard navigation is turned off first, so the check below shows that every key,
        // shortcut or not, turns it on.
        rig.App().SetKeyboardActive(false);
        loop.HandleEvent(Key(sf::Event::KeyPressed, c.code, c.alt, c.control));
        // The registry drops the release of a key it never saw pressed.
        loop.HandleEvent(Key(sf::Event::KeyReleased, c.code, c.alt, c.control));
        EXPECT_EQ(c.delivered, keys.events) << c.name;
        // TakeRebuildRequest must also clear the request, or a case expecting no rebuild would see
        // the previous case's; no pass runs here, so a rebuild is only requested, never made.
        EXPECT_EQ(c.rebuild, rig.Session().TakeRebuildRequest()) << c.name;
        EXPECT_EQ(c.fullscreenAfter, rig.Session().Settings().fullscreen) << c.name;
        EXPECT_EQ(c.borderAfter, rig.Session().Settings().border) << c.name;
        EXPECT_TRUE(rig.App().IsKeyboardActive()) << c.name;
    }
}

TEST(FrameLoop, MouseButtonsArePointersOneAndTwoWithYUp)
{
    FENMOOR_REQUIRE_DISPLAY();
    GameRig rig(GameTest::SmallWindow(320, 240));
    FrameLoop loop(rig.Session(), 20, false);
    GameTest::PointerRecorder pointers(rig.App().GetPointerObserverRegistry());

    // Window y 0 is the top edge, engine y 240 in a 240-pixel-high window.
    loop.HandleEvent(Button(sf::Event::MouseButtonPressed, sf::Mouse::Left, 10, 0));
    loop.HandleEvent(Moved(20, 30));
    loop.HandleEvent(Moved(20, 30));  // no movement, nothing to tell
    loop.HandleEvent(Button(sf::Event::MouseButtonReleased, sf::Mouse::Left, 20, 30));
    // The middle button is neither pointer and must leave no event.
    loop.HandleEvent(Button(sf::Event::MouseButtonPressed, sf::Mouse::Middle, 5, 5));
    loop.HandleEvent(Button(sf::Event::MouseButtonPressed, sf::Mouse::Right, 300, 200));
    // Leaving the window cancels the right button, the one still held; the left one was released
    // before.
    loop.HandleEvent(Plain(sf::Event::MouseLeft));
    sf::Event wheel;
    wheel.type = sf::Event::MouseWheelMoved;
    // SFML's wheel event is delta, x, y; only the delta of −2 reaches the observer.
    wheel.mouseWheel = {-2, 0, 0};
    loop.HandleEvent(wheel);

    EXPECT_THAT(pointers.events, ElementsAre("down kind 1 at 10,240",   //
                                             "move kind 1 at 20,210",   // the held left button
                                             "move kind 2 at 20,210",   // every move is reported for both
                                             "up kind 1 at 20,210",     //
                                             "down kind 2 at 300,40",   //
                                             "cancel kind 2 at 0,240",  // the mouse left the window
                                             "scroll -2"));
}

TEST(FrameLoop, JoysticksReachTheGameAndAFirmPushTurnsOnKeyboardNavigation)
{
    FENMOOR_REQUIRE_DISPLAY();
    GameRig rig;
    FrameLoop loop(rig.Session(), 20, false);
    // Records axis moves with the engine's name for the axis and the value truncated, and button
    // presses and releases, each with its joystick number.
    struct Recorder : ZEngine::JoystickObserver
    {
        using JoystickObserver::JoystickObserver;
        void Update(const ZUtil::TimeStep&) override {}
        void OnAxisMoved(int joystick, int32_t axis, float value, float) override
        {
            events.push_back("axis " + std::to_string(joystick) + " " + ZEngine::JoystickAxisName(axis) + " " +
                             std::to_string(int(value)));
        }
        void OnButtonPressed(int joystick, int button, float) override
        {
            events.push_back("pressed " + std::to_string(joystick) + " " + std::to_string(button));
        }
        void OnButtonReleased(int joystick, int button, float) override
        {
            events.push_back("released " + std::to_string(joystick) + " " + std::to_string(button));
        }
        std::vector<std::string> events;
    } joystick(rig.App().GetJoystickObserverRegistry());
    // Sends a move of joystick 1 on one axis and reports whether keyboard navigation is on
    // afterwards.
    const auto axis = [&](sf::Joystick::Axis which, float position) {
        sf::Event event;
        event.type = sf::Event::JoystickMoved;
        event.joystickMove = {1, which, position};
        loop.HandleEvent(event);
        return rig.App().IsKeyboardActive();
    };

    rig.App().SetKeyboardActive(false);
    // The firmness threshold lies between 49 and 50, and a push in the negative direction counts
    // as well.
    EXPECT_FALSE(axis(sf::Joystick::X, 49.0f)) << "a light touch of the stick";
    EXPECT_TRUE(axis(sf::Joystick::X, -50.0f));
    // Navigation is turned off again before each check so each input is tested on its own.
    rig.App().SetKeyboardActive(false);
    // A full push on the D-pad's vertical axis also turns it on.
    EXPECT_TRUE(axis(sf::Joystick::PovY, 100.0f));
    rig.App().SetKeyboardActive(false);
    sf::Event button;
    button.type = sf::Event::JoystickButtonPressed;
    button.joystickButton = {1, 3};
    // A button press turns navigation on too; the release is only passed on.
    loop.HandleEvent(button);
    EXPECT_TRUE(rig.App().IsKeyboardActive());
    button.type = sf::Event::JoystickButtonReleased;
    loop.HandleEvent(button);

    // SFML reports the pad's vertical axis with down positive; the engine
    // has up positive.
    EXPECT_THAT(joystick.events, ElementsAre("axis 1 X 49", "axis 1 X -50", "axis 1 D-Pad Y -100", "pressed 1 3",
                                             "released 1 3"));
}

TEST(FrameLoop, AResizedWindowResizesTheGameAndIsKept)
{
    FENMOOR_REQUIRE_DISPLAY();
    GameRig rig(GameTest::SmallWindow(320, 240));
    FrameLoop loop(rig.Session(), 20, false);
    ContextListener listener(&rig.App());

    // The window manager applies a resize in its own time, so the test waits up to 100 × 10 ms = 1
    // s for the window to report the new size before sending the event.
    rig.Window().setSize({400, 300});
    for (int i = 0; i < 100 && rig.Window().getSize() != sf::Vector2u(400, 300); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The event carries no size; the expected 400x300 comes from the window.
    loop.HandleEvent(Plain(sf::Event::Resized));

    EXPECT_THAT(listener.events, ElementsAre("resized 400x300"));
    // Both the session and the store take the new size, with full screen off, border on,
    // antialiasing level 2 and vsync off left as they were.
    EXPECT_EQ("400 300 0 1 2 0", GameTest::Describe(rig.Session().Settings()));
    EXPECT_EQ("400 300 0 1 2 0", rig.StoredRow());
}

TEST(FrameLoop, ClosingTheWindowFinishesThePassAndEndsTheLoop)
{
    FENMOOR_REQUIRE_DISPLAY();
    GameRig rig;
    FrameLoop loop(rig.Session(), 20, false);
    loop.RunPass();
    auto task = std::make_shared<GameTest::StepRecorder>();
    rig.App().GetTaskManager()->AddTask(task);

    loop.HandleEvent(Plain(sf::Event::Closed));
    EXPECT_FALSE(loop.IsRunning());
    loop.Run();  // the pass under way: still updated and drawn
    EXPECT_EQ(0u, task->steps.size()) << "Run starts no pass once the loop has ended";
    // RunPass called directly still updates after the close, so a pass already under way when the
    // close arrives can finish.
    loop.RunPass();
    EXPECT_EQ(1u, task->steps.size());
}

TEST(FrameLoop, ARequestedRebuildMakesANewWindowAndTellsTheGame)
{
    FENMOOR_REQUIRE_DISPLAY();
    GameRig rig(GameTest::SmallWindow(320, 240));
    FrameLoop loop(rig.Session(), 20, false);
    ContextListener listener(&rig.App());
    // A pass before the rebuild, so the handle compared later belongs to a window already in use.
    loop.RunPass();
    const sf::WindowHandle before = rig.Window().getSystemHandle();

    WindowSettings& settings = rig.Session().Settings();
    settings.width = 200;
    settings.height = 150;
    settings.border = false;
    // The request alone changes nothing; the next pass makes the new window from the changed
    // settings.
    rig.Session().RequestRebuild();
    loop.RunPass();

    EXPECT_NE(before, rig.Window().getSystemHandle());
    EXPECT_EQ(sf::Vector2u(200, 150), rig.Window().getSize());
    // The game learns of the new context before the new size.
    EXPECT_THAT(listener.events, ElementsAre("context", "resized 200x150"));
    EXPECT_FALSE(rig.Session().IsRebuildRequested());
    EXPECT_EQ("200 150 0 0 2 0", rig.StoredRow()) << "the new window's settings are kept";
}

TEST(FrameLoop, RenderTexturesWorkInTheRebuiltWindowsContext)
{
    FENMOOR_REQUIRE_DISPLAY();
    GameRig rig(GameTest::SmallWindow(320, 240));
    FrameLoop loop(rig.Session(), 20, false);
    ZRenderer::IRenderer* renderer = rig.App().GetRenderer();
    // A 16×16 RGBA render texture with clamped edges and nearest filtering, made in the first
    // window's context and kept across the rebuild.
    auto texture = rig.App().GetRendererFactory()->CreateRenderTexture(
        16, 16, 0, ZRenderer::TextureFormat::RGBA, ZRenderer::TextureWrap::Clamp, ZRenderer::TextureWrap::Clamp,
        ZRenderer::TextureFilter::Nearest, ZRenderer::TextureFilter::Nearest);
    // Clears the texture's target to one colour, goes back to the window's target, and reads the
    // centre pixel back as "r g b" bytes.
    const auto fill = [&](float r, float g, float b) {
        renderer->SetRenderTarget(texture->GetRenderTarget());
        renderer->Clear(ZRenderer::ClearFlags::Colour, ZUtil::Colour<float>(r, g, b, 1.0f), 1.0f);
        renderer->SetRenderTarget(nullptr);
        const ZUtil::Colour<unsigned char> pixel = texture->ReadPixels()->GetPixel(8, 8);
        return std::to_string(pixel.r) + " " + std::to_string(pixel.g) + " " + std::to_string(pixel.b);
    };
    loop.RunPass();
    EXPECT_EQ("255 0 0", fill(1, 0, 0));

    // The same settings: only the context is new, the size is not.
    rig.Session().RequestRebuild();
    loop.RunPass();
    // The counter starts after the rebuild pass, so it counts only the calls the fill below makes.
    FenmoorTest::GLCallCounter gl;
    EXPECT_EQ("0 255 0", fill(0, 1, 0));
    EXPECT_GE(gl.Count("glFramebufferTexture2D"), 1) << "the framebuffer is set up anew in the new context";
    loop.RunPass();
}

TEST(FrameLoop, AWindowDestroyedByAnotherProgramEndsTheLoopLikeAClose)
{
    FENMOOR_REQUIRE_DISPLAY();
    // Installed before the window exists, so the handler is in place for every X error the
    // destroyed window causes.
    InstallXErrorHandler();
    GameRig rig;
    FrameLoop loop(rig.Session(), 20, false);
    loop.RunPass();
    auto task = std::make_shared<GameTest::StepRecorder>();
    rig.App().GetTaskManager()->AddTask(task);

    // What xdotool's windowclose does: destroy it from another connection.
    Display* other = XOpenDisplay(nullptr);
    ASSERT_NE(nullptr, other);
    XDestroyWindow(other, rig.Window().getSystemHandle());
    // XSync makes the server carry out the destroy before this connection closes and the loop
    // runs.
    XSync(other, False);
    XCloseDisplay(other);

    // The capture starts only now, so only what the passes log is checked.
    FenmoorTest::LogCapture log;
    // Up to 20 passes for the destroy notice to arrive; the loop must have ended within them.
    for (int pass = 0; pass < 20 && loop.IsRunning(); ++pass)
        loop.RunPass();
    EXPECT_FALSE(loop.IsRunning());
    EXPECT_TRUE(log.Contains(ZLog::LOG_WARNING, "X error: ")) << "the error is logged, not fatal";
    EXPECT_TRUE(log.Contains(ZLog::LOG_INFO, "The window was destroyed by another program; closing."));
    EXPECT_FALSE(task->steps.empty()) << "the passes went on as usual";
    rig.Session().CloseWindow();  // closing what is gone only logs
}

TEST(FrameLoop, AskingForVerticalSyncBoundsTheFrameRateWhereTheDisplayGrantsNone)
{
    FENMOOR_REQUIRE_DISPLAY();
    WindowSettings settings = GameTest::SmallWindow(160, 120);
    settings.vsync = true;
    GameRig rig(settings);
    FrameLoop loop(rig.Session(), 20, false);
    // The limit is read from the window the rig made with vsync asked for.
    const double limit = rig.Session().GetWindow()->GetFrameRateLimit();
    if (rig.Session().GetWindow()->IsVerticalSyncObtained())
        GTEST_SKIP() << "this display waits for its refresh itself";
    ASSERT_TRUE(loop.IsPacing());
    // Pacing needs a positive rate; the pacer treats a rate of 0 as no limit.
    ASSERT_GT(limit, 0.0);

    // An empty frame takes about a millisecond; paced, ten of them after the
    // first take at least nine refreshes.
    const auto start = std::chrono::steady_clock::now();
    for (int pass = 0; pass < 11; ++pass)
        loop.RunPass();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // At a limit of 60 this bound is 9 / 60 = 0.15 s.
    EXPECT_GE(seconds, 9.0 / limit);

    // Without vertical sync nothing holds frames back.
    rig.Session().Settings().vsync = false;
    // The changed setting takes effect through the rebuild the next pass carries out.
    rig.Session().RequestRebuild();
    loop.RunPass();
    EXPECT_FALSE(loop.IsPacing());
}
