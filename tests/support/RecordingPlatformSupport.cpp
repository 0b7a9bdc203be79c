/*
 * Gives each support made for the application the settings in InitialGraphics at that moment, and
 * makes it the one Current returns until it is destroyed. Graphics queries answer from the
 * support's own graphics field, so a test may change it after start.
 */
#include "RecordingPlatformSupport.h"

#include <algorithm>
#include <memory>

namespace FenmoorTest
{
    namespace
    {
        RecordingPlatformSupport* s_Current = nullptr;
    }

    RecordingPlatformSupport::RecordingPlatformSupport() : graphics(InitialGraphics()) { s_Current = this; }

    RecordingPlatformSupport::Graphics& RecordingPlatformSupport::InitialGraphics()
    {
        // A single function-local static shared by every support, so a test can set it before any
        // support exists.
        static Graphics initial;
        return initial;
    }

    void RecordingPlatformSupport::GetResolutions(std::vector<Resolution>& list, Resolution& current,
                                                  Resolution& native)
    {
        // Appends to the caller's list instead of replacing it.
        list.insert(list.end(), graphics.resolutions.begin(), graphics.resolutions.end());
        current = graphics.current;
        native = graphics.native;
    }

    void RecordingPlatformSupport::GetWindowModes(std::vector<std::string>& modes, std::string& current)
    {
        modes.insert(modes.end(), graphics.windowModes.begin(), graphics.windowModes.end());
        current = graphics.windowMode;
    }

    RecordingPlatformSupport::~RecordingPlatformSupport()
    {
        // Destroying an older support leaves a newer one as Current.
        if (s_Current == this)
            s_Current = nullptr;
    }

    RecordingPlatformSupport* RecordingPlatformSupport::Current() { return s_Current; }

    bool RecordingPlatformSupport::CanOpenUrl(const std::string& url)
    {
        return std::find(openableUrls.begin(), openableUrls.end(), url) != openableUrls.end();
    }
}

namespace ZEngine
{
    std::unique_ptr<IPlatformSupport> CreatePlatformSupport(Application*)
    {
        return std::make_unique<FenmoorTest::RecordingPlatformSupport>();
    }
}
