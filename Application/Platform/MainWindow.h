#pragma once
#include "Platform/WindowIcon.h"
#include "Platform/WindowRequest.h"
#include "Platform/WindowSettings.h"

#include <SFML/Graphics/RenderWindow.hpp>

#include <functional>
#include <optional>
#include <string>

namespace Fenmoor::Platform
{
    // The game's one window. It is opened from the window settings and
    // re-created in place when they change; each (re)creation gives it a new
    // OpenGL context, current on the calling thread. A window that is not
    // full screen is centred on the desktop. While it is open, an X error
    // that names it means another program destroyed it (see XErrorLog.h).
    class MainWindow
    {
    public:
        // Opens (or re-creates) window as asked. Whether it worked is read
        // from the window afterwards: it must be open and its context current.
        using Opener = std::function<void(sf::RenderWindow& window, const WindowRequest& request)>;
        static void OpenWithSfml(sf::RenderWindow& window, const WindowRequest& request);

        explicit MainWindow(Opener opener = OpenWithSfml);
        ~MainWindow();
        MainWindow(const MainWindow&) = delete;
        MainWindow& operator=(const MainWindow&) = delete;

        // Opens the window for settings, or re-creates the open one, and
        // answers the settings it really obtained: its size (the desktop
        // size as 0 x 0) and whether multisampling was granted, which may
        // differ from what was asked. When it cannot be opened as asked and a
        // window was open, that window's settings are opened again and
        // answered instead. Throws std::runtime_error, naming what was asked,
        // when no window can be opened.
        WindowSettings Open(const WindowSettings& settings, WindowSize desktop);

        // The icon every (re)opened window shows; nothing: none.
        void SetIcon(std::optional<WindowIconImage> icon) { m_Icon = std::move(icon); }

        bool IsOpen() const { return m_Window.isOpen(); }
        // Whether the open window's buffer swaps really wait for the display.
        bool IsVerticalSyncObtained() const { return m_VerticalSyncObtained; }
        // The rate, in Hz, the frame loop keeps to because vertical sync was
        // asked for but not obtained (the display's refresh rate); 0 when
        // the loop needs no limit.
        double GetFrameRateLimit() const { return m_FrameRateLimit; }
        // The settings of the open window, as Open answered them.
        const std::optional<WindowSettings>& GetSettings() const { return m_Settings; }
        WindowSize GetSize() const;
        sf::RenderWindow& GetWindow() { return m_Window; }
        void Close();

    private:
        std::optional<WindowSettings> TryOpen(const WindowSettings& settings, WindowSize desktop);

        Opener m_Opener;
        sf::RenderWindow m_Window;
        std::optional<WindowSettings> m_Settings;
        std::optional<WindowIconImage> m_Icon;
        bool m_VerticalSyncObtained = false;
        double m_FrameRateLimit = 0.0;
    };

    // "640x480 windowed with border, anti-aliasing 2, vertical sync on", for
    // log lines and messages.
    std::string DescribeWindowSettings(const WindowSettings& settings);

    // The same for an open window, with the vertical sync it obtained: "...,
    // vertical sync on", "..., vertical sync off", or "..., vertical sync
    // not available (frames limited to 60 Hz)".
    std::string DescribeOpenWindow(const WindowSettings& settings, bool vsyncObtained, double frameRateLimit);
}
