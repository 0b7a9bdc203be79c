#include "RecordingPlatformSupport.h"

#include <algorithm>
#include <memory>

namespace FenmoorTest
{
    namespace
    {
        RecordingPlatformSupport* s_Current = nullptr;
    }

    RecordingPlatformSupport::RecordingPlatformSupport() { s_Current = this; }

    RecordingPlatformSupport::~RecordingPlatformSupport()
    {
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
