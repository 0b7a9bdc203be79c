#pragma once
// A platform support that does nothing but remember what it was asked: the
// menu-is-exit switch, links opened, platform commands, exits and graphics
// settings applied; the graphics settings it reports are the test's choice. A test
// program that links fenmoor_recording_platform_support (in place of
// fenmoor_no_platform_support) gets one as its application's platform
// support.
#include "ZEngine/IPlatformSupport.h"

#include <string>
#include <vector>

namespace FenmoorTest
{
    class RecordingPlatformSupport : public ZEngine::IPlatformSupport
    {
    public:
        // What GetResolutions, GetWindowModes, GetAntiAliasing and GetVsync
        // report.
        struct Graphics
        {
            std::vector<Resolution> resolutions;
            Resolution current{0, 0};
            Resolution native{0, 0};
            std::vector<std::string> windowModes;
            std::string windowMode;
            bool antiAliasing = false;
            bool vsync = false;
        };
        // One ApplyGraphicsSettings call.
        struct Applied
        {
            Resolution size;
            std::string mode;
            bool antiAliasing;
            bool vsync;
        };

        RecordingPlatformSupport();
        ~RecordingPlatformSupport() override;

        // The one made last and still alive; null when there is none.
        static RecordingPlatformSupport* Current();

        void OpenUrl(const std::string& url, bool) override { openedUrls.push_back(url); }
        bool CanOpenUrl(const std::string& url) override;
        void SendPlatformCommand(const std::string& command) override { commands.push_back(command); }
        bool HasPlatformFeature(const std::string&) override { return false; }
        bool IsPlatformFeatureAllowed(const std::string&) override { return true; }
        void ExitApplication() override { ++exits; }
        void SetMenuIsExit(bool isExit) override { menuIsExit.push_back(isExit); }
        void GetResolutions(std::vector<Resolution>& list, Resolution& current, Resolution& native) override;
        void GetWindowModes(std::vector<std::string>& modes, std::string& current) override;
        void GetAntiAliasing(bool& enabled) override { enabled = graphics.antiAliasing; }
        void GetVsync(bool& enabled) override { enabled = graphics.vsync; }
        void ApplyGraphicsSettings(const Resolution& size, const std::string& mode, bool antiAliasing,
                                   bool vsync) override
        {
            applied.push_back({size, mode, antiAliasing, vsync});
        }

        // What a support made from now on reports at first (its graphics):
        // set before the application starts, so that what the level reads
        // while it is built is the test's too.
        static Graphics& InitialGraphics();

        // Every value SetMenuIsExit was given, in order.
        std::vector<bool> menuIsExit;
        std::vector<std::string> openedUrls;
        std::vector<std::string> commands;
        int exits = 0;
        // Links CanOpenUrl accepts (none unless a test says so).
        std::vector<std::string> openableUrls;
        Graphics graphics;
        std::vector<Applied> applied;
    };
}
