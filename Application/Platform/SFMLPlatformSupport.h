#pragma once
#include "ZEngine/IPlatformSupport.h"

#include <memory>
#include <string>
#include <vector>

namespace Fenmoor::Platform
{
    class PlatformSession;
}

namespace ZEngine
{
    // The desktop answers to the user interface's platform questions, over
    // the session's window settings and video modes. Graphics settings take
    // effect when the frame loop rebuilds the window at its next pass, which
    // also stores them.
    class SFMLPlatformSupport : public IPlatformSupport
    {
    public:
        // The window mode names, fixed keys of the options screen.
        static constexpr const char* WindowModeWindowed = "WINDOW_MODE_WINDOWED";
        static constexpr const char* WindowModeFullscreen = "WINDOW_MODE_FULLSCREEN";
        static constexpr const char* WindowModeWindowedNoBorder = "WINDOW_MODE_WINDOWED_NO_BORDER";

        explicit SFMLPlatformSupport(Fenmoor::Platform::PlatformSession& session);

        // Hands the link to the desktop's opener, then minimises the window
        // so the page shows. external is not used here.
        void OpenUrl(const std::string& url, bool external) override;
        // The links the desktop opener is given: http, https and mailto.
        bool CanOpenUrl(const std::string& url) override;
        void SendPlatformCommand(const std::string& command) override;
        bool HasPlatformFeature(const std::string& feature) override;
        bool IsPlatformFeatureAllowed(const std::string& feature) override;
        // Commits the stores, lets go of the application, the store and the
        // window without tearing them down (this runs inside the
        // application's update), and ends the process with status 0.
        [[noreturn]] void ExitApplication() override;
        void SetMenuIsExit(bool isExit) override;
        void RefreshPlatformState() override;

        // Appends the video modes (ascending width, then height); current is
        // the settings' size (the desktop size for 0 x 0), native the
        // desktop size.
        void GetResolutions(std::vector<Resolution>& resolutions, Resolution& current, Resolution& native) override;
        void GetWindowModes(std::vector<std::string>& modes, std::string& current) override;
        void GetAntiAliasing(bool& enabled) override;
        void GetVsync(bool& enabled) override;
        // The desktop size is kept as 0 x 0 so the window follows the
        // desktop; a mode name other than the three gives a framed window.
        void ApplyGraphicsSettings(const Resolution& size, const std::string& mode, bool antiAliasing,
                                   bool vsync) override;

    private:
        Fenmoor::Platform::PlatformSession& m_Session;
    };
}
