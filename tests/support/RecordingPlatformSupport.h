#pragma once
// A platform support that does nothing but remember what it was asked: the
// menu-is-exit switch, links opened, platform commands and exits. A test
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

        // Every value SetMenuIsExit was given, in order.
        std::vector<bool> menuIsExit;
        std::vector<std::string> openedUrls;
        std::vector<std::string> commands;
        int exits = 0;
        // Links CanOpenUrl accepts (none unless a test says so).
        std::vector<std::string> openableUrls;
    };
}
