#pragma once
#include "Platform/DisplayKeepAwake.h"
#include "Platform/FramePacer.h"
#include "Platform/FrameTimer.h"

#include <SFML/System/Clock.hpp>
#include <SFML/System/Vector2.hpp>
#include <SFML/Window/Event.hpp>

#include <cstdint>

namespace sf
{
    class RenderWindow;
}

namespace ZEngine
{
    class Application;
}

namespace Fenmoor::Platform
{
    class PlatformSession;

    // The game's frame loop over the session's window and application. Each
    // pass: rebuilds the window when asked, hands every pending window event
    // to the application, measures the frame, runs one update (none in the
    // first pass) and one render, and shows the frame. No frame limiter but
    // vertical sync; where vertical sync is asked for and the display does
    // not grant it, frames are shown at most at the display's refresh rate.
    // A window destroyed by another program ends the loop like a close
    // request. The display is kept awake while the window has the focus.
    class FrameLoop
    {
    public:
        // The session must hold an open window and an initialised, started
        // application for as long as the loop runs. smoothFps: the frame-time
        // smoothing window. logInput: every input handed to the application
        // is logged at level 0 (a debugging aid).
        FrameLoop(PlatformSession& session, int32_t smoothFps, bool logInput);

        // Passes until the window is closed.
        void Run();
        void RunPass();

        // What a pass does with one window event.
        void HandleEvent(const sf::Event& event);

        bool IsRunning() const { return m_Running; }
        bool IsFocused() const { return m_Focused; }
        // Whether frames are held back to the display's refresh rate.
        bool IsPacing() const { return m_Pacer.IsLimiting(); }

    private:
        void Rebuild();
        void FollowWindowRate();
        void Show(sf::RenderWindow& window);
        void HandleKeyPressed(const sf::Event::KeyEvent& key);
        void HandleResized();
        void HandleFocusLost();
        void HandleFocusGained();
        void MouseMoved(int x, int y);
        void ShowCursor(bool visible);
        // The clock's seconds, read anew for each input.
        float Now() const;
        void LogInput(const std::string& text) const;
        ZEngine::Application& App() const;

        PlatformSession& m_Session;
        FrameTimer m_Timer;
        FramePacer m_Pacer;
        DisplayKeepAwake m_KeepAwake;
        sf::Clock m_Clock;
        sf::Vector2i m_LastMouse{0, 0};
        bool m_LogInput;
        bool m_Running = true;
        bool m_Focused = true;
        bool m_FirstPass = true;
    };
}
