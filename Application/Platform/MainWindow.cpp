/*
 * Opens the game window through a replaceable opener (OpenWithSfml creates it with SFML) and
 * records what was obtained: the size, the anti-aliasing level, whether vertical sync took, and a
 * refresh-rate limit when it did not. A failed open falls back to the settings of the last window
 * opened, and throws if that also fails. WatchWindow is given the system handle while the window
 * is open and 0 before each reopen, close and destruction. The Describe functions build the log's
 * wording of requested and obtained settings.
 */
#include "Platform/MainWindow.h"
#include "Platform/DisplayRefresh.h"
#include "Platform/PlatformIdentity.h"
#include "Platform/SwapInterval.h"
#include "Platform/XErrorLog.h"
#include "ZLog/Log.h"

#include <cmath>
#include <stdexcept>

#if defined(__SANITIZE_ADDRESS__)
#define FENMOOR_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FENMOOR_LEAK_CHECKED 1
#endif
#endif
#if FENMOOR_LEAK_CHECKED
#include <sanitizer/lsan_interface.h>
#endif

namespace Fenmoor::Platform
{
    namespace
    {
        const char* const LogTag = "Window";

        uint32_t StyleFor(const WindowRequest& request)
        {
            // Full screen ignores the border setting.
            if (request.fullscreen)
                return sf::Style::Fullscreen;
            // X11 window managers give a frame without a title bar no way to
            // be moved or closed, so a framed window has one.
            if (request.border)
                return sf::Style::Titlebar | sf::Style::Resize | sf::Style::Close;
            return sf::Style::None;
        }
    }

    void MainWindow::OpenWithSfml(sf::RenderWindow& window, const WindowRequest& request)
    {
#if FENMOOR_LEAK_CHECKED
        // Mesa keeps what it allocates while it creates a multisampled
        // context, and unloads its driver before the leak check runs, which
        // then can neither name nor suppress those blocks: the creation is
        // left out of the check.
        __lsan::ScopedDisabler driverAllocations;
#endif
        // The context asks for a 24-bit depth buffer, no stencil, and the requested anti-aliasing
        // level.
        const sf::ContextSettings context(24, 0, request.antialiasing);
        window.create(sf::VideoMode(request.size.width, request.size.height, 32), ProgramName, StyleFor(request),
                      context);
        window.setVerticalSyncEnabled(request.vsync);
        // The window is centred on the size it actually got, which may differ from the request. A
        // full-screen window is not positioned.
        if (!request.fullscreen && window.isOpen())
        {
            const sf::Vector2u size = window.getSize();
            const WindowPosition position = CentredPosition({size.x, size.y}, request.desktop);
            window.setPosition({position.x, position.y});
        }
    }

    MainWindow::MainWindow(Opener opener) : m_Opener(std::move(opener)) {}

    MainWindow::~MainWindow()
    {
        if (m_Window.isOpen())
            WatchWindow(0);
    }

    WindowSettings MainWindow::Open(const WindowSettings& settings, WindowSize desktop)
    {
        // m_Settings is copied before TryOpen resets it, so previous holds the last opened
        // window's settings. On the first open it is empty, and a failure throws at once.
        const std::optional<WindowSettings> previous = m_Settings;
        if (const std::optional<WindowSettings> obtained = TryOpen(settings, desktop))
            return *obtained;
        if (previous)
        {
            ZLog::Log::GetInstance()->Write(ZLog::LOG_WARNING, LogTag,
                                            "The window could not be opened " + DescribeWindowSettings(settings) +
                                                "; going back to " + DescribeWindowSettings(*previous) + ".");
            // The fallback is tried only once. If it also fails, the exception names the settings
            // that were asked for.
            if (const std::optional<WindowSettings> restored = TryOpen(*previous, desktop))
                return *restored;
        }
        throw std::runtime_error("The game window could not be opened " + DescribeWindowSettings(settings) + ".");
    }

    std::optional<WindowSettings> MainWindow::TryOpen(const WindowSettings& settings, WindowSize desktop)
    {
        // These are cleared first, so a failed attempt leaves no settings, sync state or limit
        // from the earlier window.
        m_Settings.reset();
        WatchWindow(0);
        m_VerticalSyncObtained = false;
        m_FrameRateLimit = 0.0;
        m_Opener(m_Window, MakeWindowRequest(settings, desktop));
        // A window that opened but whose context cannot be made current is closed, so GetSize
        // reads it as 0x0.
        if (!m_Window.isOpen() || !m_Window.setActive(true))
        {
            m_Window.close();
            return std::nullopt;
        }
        WatchWindow(m_Window.getSystemHandle());
        if (m_Icon)
            m_Window.setIcon(m_Icon->width, m_Icon->height, m_Icon->rgba.data());
        m_VerticalSyncObtained = VerticalSyncObtained(settings.vsync);
        // A limit is set only when vertical sync was asked for and refused. Otherwise it stays 0,
        // which leaves the frame loop's pacing off.
        if (settings.vsync && !m_VerticalSyncObtained)
            m_FrameRateLimit = QueryRefreshRate();
        // The kept settings reflect the size and the anti-aliasing level the context actually got,
        // not only the request.
        m_Settings = ObtainedWindowSettings(settings, GetSize(), m_Window.getSettings().antialiasingLevel, desktop);
        ZLog::Log::GetInstance()->Write(ZLog::LOG_INFO, LogTag,
                                        "Opened " + std::to_string(GetSize().width) + "x" +
                                            std::to_string(GetSize().height) + ": " +
                                            DescribeOpenWindow(*m_Settings, m_VerticalSyncObtained,
                                                               m_FrameRateLimit) +
                                            ".");
        return m_Settings;
    }

    WindowSize MainWindow::GetSize() const
    {
        // A closed window reports 0x0.
        if (!m_Window.isOpen())
            return {};
        const sf::Vector2u size = m_Window.getSize();
        return {size.x, size.y};
    }

    void MainWindow::Close()
    {
        // Closing a window another program destroyed names it in an error.
        WatchWindow(0);
        m_Window.close();
        m_Settings.reset();
    }

    namespace
    {
        std::string DescribeShape(const WindowSettings& settings)
        {
            // A 0x0 setting reads as the desktop size, for example "desktop size windowed with
            // border, anti-aliasing 4" or "1280x720 full screen, anti-aliasing 0".
            std::string text = settings.width == 0 && settings.height == 0
                                   ? std::string("desktop size")
                                   : std::to_string(settings.width) + "x" + std::to_string(settings.height);
            text += settings.fullscreen ? " full screen"
                    : settings.border   ? " windowed with border"
                                        : " windowed without border";
            text += ", anti-aliasing " + std::to_string(settings.aaLevel);
            return text;
        }
    }

    std::string DescribeWindowSettings(const WindowSettings& settings)
    {
        return DescribeShape(settings) + (settings.vsync ? ", vertical sync on" : ", vertical sync off");
    }

    std::string DescribeOpenWindow(const WindowSettings& settings, bool vsyncObtained, double frameRateLimit)
    {
        std::string text = DescribeShape(settings);
        // There are three outcomes: sync obtained, sync not asked for, or sync asked for and
        // refused. A limit of 59.94 reads as "frames limited to 60 Hz".
        if (vsyncObtained)
            return text + ", vertical sync on";
        if (!settings.vsync)
            return text + ", vertical sync off";
        text += ", vertical sync not available";
        if (frameRateLimit > 0.0)
            text += " (frames limited to " + std::to_string(std::lround(frameRateLimit)) + " Hz)";
        return text;
    }
}
