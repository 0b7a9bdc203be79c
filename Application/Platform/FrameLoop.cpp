/*
 * Runs the game one pass at a time. RunPass takes any pending rebuild, drains the window's events
 * through HandleEvent into the application, then measures the frame, updates, renders and shows
 * it. The input handlers translate SFML events into engine codes, stamp each with a fresh clock
 * reading, and switch the cursor between pointer use and keyboard or joystick use. Focus changes
 * cancel held input, restart frame timing and switch the display keep-awake. The pacer's rate
 * follows the window at start and after each rebuild, and Show sleeps on it before presenting.
 */
#include "Platform/FrameLoop.h"
#include "Framework/FrameworkHooks.h"
#include "Platform/PlatformSession.h"
#include "Platform/XErrorLog.h"
#include "ZEngine/Application.h"
#include "ZEngine/Input/InputCodes.h"
#include "ZEngine/Input/SfmlInputTranslation.h"
#include "ZLog/Log.h"
#include "ZUtil/TimeStep.h"

#include <chrono>
#include <string>
#include <thread>

namespace Fenmoor::Platform
{
    namespace
    {
        // Both coordinates are truncated toward zero, so 12.9, -3.7 reads "12,-3". The text is
        // used only for log lines.
        std::string Position(float x, float y)
        {
            return std::to_string(static_cast<int>(x)) + "," + std::to_string(static_cast<int>(y));
        }

        // "97 (A)": the engine's code and its display name.
        std::string KeyText(int32_t code)
        {
            return std::to_string(code) + " (" + ZEngine::KeyCodeName(code) + ")";
        }
    }

    // The keep-awake starts on because m_Focused starts true. FollowWindowRate reads the session's
    // window, so that window must already exist.
    FrameLoop::FrameLoop(PlatformSession& session, int32_t smoothFps, bool logInput)
        : m_Session(session), m_Timer(smoothFps), m_LogInput(logInput)
    {
        m_KeepAwake.KeepAwake(true);
        FollowWindowRate();
    }

    void FrameLoop::FollowWindowRate()
    {
        const MainWindow* window = m_Session.GetWindow();
        // With no window the rate is 0, which turns pacing off.
        m_Pacer.SetRate(window != nullptr ? window->GetFrameRateLimit() : 0.0);
    }

    ZEngine::Application& FrameLoop::App() const { return *m_Session.Application(); }

    void FrameLoop::Run()
    {
        while (m_Running)
            RunPass();
    }

    void FrameLoop::RunPass()
    {
        // The rebuild comes before polling, so this pass reads events from, and draws into, the
        // rebuilt window. Requests come from the key handlers of an earlier pass.
        if (m_Session.TakeRebuildRequest())
            Rebuild();

        sf::RenderWindow& window = m_Session.GetWindow()->GetWindow();
        sf::Event event;
        while (window.pollEvent(event))
            HandleEvent(event);
        // Found while the events were read: X reports the error of the
        // request that named the window after it was gone.
        const bool lost = TakeWindowLost();
        if (lost)
        {
            ZLog::Log::GetInstance()->Write(ZLog::LOG_INFO, "Window",
                                            "The window was destroyed by another program; closing.");
            m_Running = false;
        }

        // Measure runs even in the first pass, which only sets the timer's baseline. The second
        // pass's frame time therefore spans the first render and show.
        const float frameTime = m_Timer.Measure(m_Clock.getElapsedTime().asMicroseconds());
        if (!m_FirstPass)
            App().Update(m_Timer.MakeStep(frameTime, m_Session.Settings().vsync));
        // The game cannot go on (a level and the one to go back to could not
        // be built): the main routine reports why.
        if (!App::GetFrameworkFailure().empty())
        {
            m_Running = false;
            return;
        }

        // A window that is gone has nothing to draw into.
        if (lost)
            return;
        // This is reached only when the application has not failed and the window still exists.
        App().Render();
        Show(window);
        // The first frame is logged once, then m_FirstPass drops for good.
        if (m_FirstPass)
            ZLog::Log::GetInstance()->Write(ZLog::LOG_INFO, "Window", "First frame shown.");
        m_FirstPass = false;
    }

    void FrameLoop::Show(sf::RenderWindow& window)
    {
        // The clock is read after update and render, so the sleep covers only what is left of the
        // period. At 60 Hz the period is 16667 µs.
        if (m_Pacer.IsLimiting())
            if (const int64_t delay = m_Pacer.Delay(m_Clock.getElapsedTime().asMicroseconds()))
                std::this_thread::sleep_for(std::chrono::microseconds(delay));
        window.display();
    }

    // The order matters. Pacing follows the new window before the application hears that the
    // context was recreated, and the resize then passes the new window's own size.
    void FrameLoop::Rebuild()
    {
        m_Session.CreateMainWindow();
        FollowWindowRate();
        App().HandleContextRecreated();
        const WindowSize size = m_Session.GetWindow()->GetSize();
        App().Resize(static_cast<float>(size.width), static_cast<float>(size.height));
    }

    // Each input is stamped with its own reading rather than one time per pass.
    float FrameLoop::Now() const { return m_Clock.getElapsedTime().asSeconds(); }

    void FrameLoop::LogInput(const std::string& text) const
    {
        if (m_LogInput)
            ZLog::Log::GetInstance()->Write(ZLog::LOG_DEBUG, "Input", text);
    }

    void FrameLoop::ShowCursor(bool visible) { m_Session.GetWindow()->GetWindow().setMouseCursorVisible(visible); }

    void FrameLoop::HandleEvent(const sf::Event& event)
    {
        ZEngine::Application& app = App();
        switch (event.type)
        {
        // A close request ends the loop after the rest of this pass runs.
        case sf::Event::Closed:
            LogInput("window closed");
            m_Running = false;
            break;
        case sf::Event::Resized:
            HandleResized();
            break;
        case sf::Event::LostFocus:
            HandleFocusLost();
            break;
        case sf::Event::GainedFocus:
            HandleFocusGained();
            break;
        case sf::Event::KeyPressed:
            HandleKeyPressed(event.key);
            break;
        case sf::Event::KeyReleased:
        {
            // Releases neither show nor hide the cursor and do not switch keyboard mode. Only
            // presses do.
            const int32_t code = ZEngine::TranslateKey(event.key.code);
            LogInput("key released " + KeyText(code));
            app.OnKeyReleased(code, Now());
            break;
        }
        case sf::Event::MouseWheelMoved:
            ShowCursor(true);
            LogInput("wheel " + std::to_string(event.mouseWheel.delta));
            app.OnPointerScrolled(static_cast<float>(event.mouseWheel.delta), Now());
            break;
        case sf::Event::MouseButtonPressed:
        case sf::Event::MouseButtonReleased:
        {
            ShowCursor(true);
            // The middle and extra buttons still reveal the cursor but reach the application as
            // nothing.
            const bool left = event.mouseButton.button == sf::Mouse::Left;
            if (!left && event.mouseButton.button != sf::Mouse::Right)
                break;
            // The left button is pointer 1 and the right is pointer 2. The same number goes in as
            // both the pointer id and its int index.
            const uint32_t id = left ? 1 : 2;
            const float x = static_cast<float>(event.mouseButton.x);
            const float y = static_cast<float>(event.mouseButton.y);
            const bool pressed = event.type == sf::Event::MouseButtonPressed;
            LogInput(std::string(pressed ? "pointer pressed " : "pointer released ") + std::to_string(id) + " at " +
                     Position(x, y));
            if (pressed)
                app.OnPointerPressed(id, static_cast<int>(id), x, y, Now());
            else
                app.OnPointerReleased(id, static_cast<int>(id), x, y, Now());
            break;
        }
        case sf::Event::MouseMoved:
            MouseMoved(event.mouseMove.x, event.mouseMove.y);
            break;
        case sf::Event::MouseEntered:
        case sf::Event::MouseLeft:
            LogInput(event.type == sf::Event::MouseEntered ? "mouse entered" : "mouse left");
            // Entering or leaving the window cancels both pointers at 0,0, so no press stays held
            // across the window edge.
            app.OnPointerCancelled(1, 1, 0.0f, 0.0f, Now());
            app.OnPointerCancelled(2, 2, 0.0f, 0.0f, Now());
            break;
        case sf::Event::JoystickButtonPressed:
            ShowCursor(false);
            app.SetKeyboardActive(true);
            LogInput("joystick " + std::to_string(event.joystickButton.joystickId) + " button pressed " +
                     std::to_string(event.joystickButton.button));
            app.OnJoystickButtonPressed(static_cast<int>(event.joystickButton.joystickId),
                                        static_cast<int>(event.joystickButton.button), Now());
            break;
        case sf::Event::JoystickButtonReleased:
            LogInput("joystick " + std::to_string(event.joystickButton.joystickId) + " button released " +
                     std::to_string(event.joystickButton.button));
            app.OnJoystickButtonReleased(static_cast<int>(event.joystickButton.joystickId),
                                         static_cast<int>(event.joystickButton.button), Now());
            break;
        case sf::Event::JoystickMoved:
        {
            const float position = event.joystickMove.position;
            // SFML axis positions run from -100 to 100. Only a push of at least half the travel
            // switches to keyboard mode, so a slight resting offset leaves the cursor alone.
            if (position >= 50.0f || position <= -50.0f)
            {
                ShowCursor(false);
                app.SetKeyboardActive(true);
            }
            const int32_t axis = ZEngine::TranslateJoystickAxis(event.joystickMove.axis);
            LogInput("joystick " + std::to_string(event.joystickMove.joystickId) + " axis " +
                     ZEngine::JoystickAxisName(axis) + " " + std::to_string(position));
            // The position is converted using SFML's own axis, not the engine axis code found
            // above.
            app.OnJoystickAxisMoved(static_cast<int>(event.joystickMove.joystickId), axis,
                                    ZEngine::TranslateJoystickPosition(event.joystickMove.axis, position), Now());
            break;
        }
        default:
            break;
        }
    }

    void FrameLoop::HandleKeyPressed(const sf::Event::KeyEvent& key)
    {
        ShowCursor(false);
        App().SetKeyboardActive(true);
        WindowSettings& settings = m_Session.Settings();
        // Alt+Return is kept from the application. The toggled setting takes effect through the
        // rebuild at the start of the next pass. It is tested first, so Ctrl+Alt+Return toggles
        // full screen.
        if (key.code == sf::Keyboard::Return && key.alt)
        {
            settings.fullscreen = !settings.fullscreen;
            LogInput("alt+return: full screen " + std::string(settings.fullscreen ? "on" : "off"));
            m_Session.RequestRebuild();
            return;
        }
        // In full screen, Ctrl+Return is not handled here and goes on to the application as an
        // ordinary key press.
        if (key.code == sf::Keyboard::Return && key.control && !settings.fullscreen)
        {
            settings.border = !settings.border;
            LogInput("ctrl+return: border " + std::string(settings.border ? "on" : "off"));
            m_Session.RequestRebuild();
            return;
        }
        const int32_t code = ZEngine::TranslateKey(key.code);
        LogInput("key pressed " + KeyText(code));
        App().OnKeyPressed(code, Now());
    }

    void FrameLoop::HandleResized()
    {
        const WindowSize size = m_Session.GetWindow()->GetSize();
        if (size.width != 0 && size.height != 0)
            App().Resize(static_cast<float>(size.width), static_cast<float>(size.height));
        // A minimised window may report no size: that is not a size to keep.
        const std::optional<WindowSettings> resized =
            ResizedWindowSettings(m_Session.Settings(), size, m_Session.GetDesktopSize());
        // No value means there is nothing to store, and the saved settings are left untouched.
        if (!resized)
            return;
        // The new settings are both kept in the session and written out, so a resize outlasts the
        // run.
        m_Session.Settings() = *resized;
        m_Session.SaveSettings();
    }

    void FrameLoop::HandleFocusLost()
    {
        // Repeated LostFocus events are ignored, so the application, timer and keep-awake see one
        // loss per focus change.
        if (!m_Focused)
            return;
        LogInput("focus lost");
        // Releases of what is held now would never arrive.
        App().OnFocusLost(Now());
        // The next Measure returns 0, so the first pass after the loss makes a step with no
        // updates rather than one spanning the switch.
        m_Timer.Restart();
        m_Focused = false;
        m_KeepAwake.KeepAwake(false);
    }

    void FrameLoop::HandleFocusGained()
    {
        // A repeated GainedFocus changes nothing. Regaining focus only re-enables the keep-awake,
        // and the timer goes on as before.
        if (m_Focused)
            return;
        LogInput("focus gained");
        m_Focused = true;
        m_KeepAwake.KeepAwake(true);
    }

    void FrameLoop::MouseMoved(int x, int y)
    {
        const sf::Vector2i position(x, y);
        // An event at the last known position neither reveals the cursor nor reaches the
        // application. Both pointer ids follow the mouse.
        if (position != m_LastMouse)
        {
            ShowCursor(true);
            const float fx = static_cast<float>(x);
            const float fy = static_cast<float>(y);
            LogInput("pointer moved to " + Position(fx, fy));
            App().OnPointerMoved(1, 1, fx, fy, Now());
            App().OnPointerMoved(2, 2, fx, fy, Now());
        }
        m_LastMouse = position;
    }
}
