/*
 * Answers the user interface's platform questions for the desktop by reading and writing the
 * PlatformSession's window settings, desktop size and video modes. ApplyGraphicsSettings writes
 * the new choice into the session's settings and requests a rebuild, and the getters read those
 * same settings back, so they report the new choice at once. Links go to the platform URL opener,
 * and leaving the application commits the stores and ends the process directly. Platform commands,
 * menu state and refresh do nothing here; no feature is reported, yet every feature is allowed.
 */
#include "Platform/SFMLPlatformSupport.h"
#include "Platform/PlatformSession.h"
#include "Platform/UrlOpener.h"
#include "Platform/WindowIconify.h"
#include "ZLog/Log.h"

#include <cstdio>
#include <cstdlib>

namespace ZEngine
{
    using Fenmoor::Platform::PlatformSession;
    using Fenmoor::Platform::WindowSettings;
    using Fenmoor::Platform::WindowSize;

    SFMLPlatformSupport::SFMLPlatformSupport(PlatformSession& session) : m_Session(session) {}

    void SFMLPlatformSupport::OpenUrl(const std::string& url, bool /*external*/)
    {
        // Only a link actually handed to the opener minimises the window. A refused link or an
        // opener that cannot be started leaves the window as it is.
        if (!Fenmoor::Platform::OpenUrl(url))
            return;
        Fenmoor::Platform::MainWindow* window = m_Session.GetWindow();
        // Without an open window there is no system handle to iconify, so nothing is minimised.
        if (window != nullptr && window->IsOpen())
            Fenmoor::Platform::IconifyWindow(window->GetWindow().getSystemHandle());
    }

    bool SFMLPlatformSupport::CanOpenUrl(const std::string& url) { return Fenmoor::Platform::CanOpenUrl(url); }

    void SFMLPlatformSupport::SendPlatformCommand(const std::string& /*command*/) {}

    bool SFMLPlatformSupport::HasPlatformFeature(const std::string& /*feature*/) { return false; }

    bool SFMLPlatformSupport::IsPlatformFeatureAllowed(const std::string& /*feature*/) { return true; }

    void SFMLPlatformSupport::ExitApplication()
    {
        // Nothing pending may be lost: ending now skips the shut-down, and an
        // uncommitted transaction would be rolled back at the next start.
        m_Session.CommitStores();
        // The session lets go without teardown, since this runs inside the application's update
        // and a teardown would destroy objects still on the call stack.
        m_Session.Abandon();
        // std::_Exit runs no destructors, atexit handlers or stream flushes, so the log and every
        // C stream (fflush with nullptr flushes all of them) are flushed by hand first.
        ZLog::Log::GetInstance()->Flush();
        std::fflush(nullptr);
        std::_Exit(0);
    }

    void SFMLPlatformSupport::SetMenuIsExit(bool /*isExit*/) {}

    void SFMLPlatformSupport::RefreshPlatformState() {}

    void SFMLPlatformSupport::GetResolutions(std::vector<Resolution>& resolutions, Resolution& current,
                                             Resolution& native)
    {
        // This appends to whatever resolutions already holds; the vector is not cleared.
        for (const WindowSize& size : m_Session.UpdateVideoModes().sizes)
            resolutions.emplace_back(size.width, size.height);
        const WindowSize desktop = m_Session.GetDesktopSize();
        const WindowSettings& settings = m_Session.Settings();
        // Only a stored 0 x 0 means "follow the desktop". For example, a stored 0 x 0 on a 1920 x
        // 1080 desktop reports current as 1920 x 1080.
        current = settings.width == 0 && settings.height == 0 ? Resolution(desktop.width, desktop.height)
                                                              : Resolution(settings.width, settings.height);
        native = Resolution(desktop.width, desktop.height);
    }

    void SFMLPlatformSupport::GetWindowModes(std::vector<std::string>& modes, std::string& current)
    {
        modes.emplace_back(WindowModeWindowed);
        modes.emplace_back(WindowModeFullscreen);
        modes.emplace_back(WindowModeWindowedNoBorder);
        const WindowSettings& settings = m_Session.Settings();
        // Fullscreen takes precedence over the border flag. Otherwise a bordered setting maps to
        // the windowed mode and a borderless one to the windowed-no-border mode.
        current = settings.fullscreen ? WindowModeFullscreen
                  : settings.border   ? WindowModeWindowed
                                      : WindowModeWindowedNoBorder;
    }

    void SFMLPlatformSupport::GetAntiAliasing(bool& enabled) { enabled = m_Session.Settings().aaLevel != 0; }

    void SFMLPlatformSupport::GetVsync(bool& enabled) { enabled = m_Session.Settings().vsync; }

    void SFMLPlatformSupport::ApplyGraphicsSettings(const Resolution& size, const std::string& mode,
                                                    bool antiAliasing, bool vsync)
    {
        WindowSettings& settings = m_Session.Settings();
        // The chosen size is converted before it is stored, so the stored width and height need
        // not equal size; GetResolutions turns 0 x 0 back into the desktop size.
        const WindowSize stored =
            Fenmoor::Platform::ToStoredSize({size.first, size.second}, m_Session.GetDesktopSize());
        settings.width = stored.width;
        settings.height = stored.height;
        settings.fullscreen = mode == WindowModeFullscreen;
        settings.border = mode != WindowModeWindowedNoBorder;
        // The rebuild happens at the frame loop's next pass, so the two fields written after this
        // request are in place by then.
        m_Session.RequestRebuild();
        // A level of 2 stands for enabled; GetAntiAliasing reports any nonzero level as on.
        settings.aaLevel = antiAliasing ? 2 : 0;
        settings.vsync = vsync;
    }
}
