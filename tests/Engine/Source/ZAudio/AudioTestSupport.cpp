/*
 * Polling and path helpers shared by the audio tests.
 */
#include "AudioTestSupport.h"

#include <thread>

namespace AudioTest
{
    bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout)
    {
        const auto end = std::chrono::steady_clock::now() + timeout;
        // The condition is checked before the deadline, so it runs at least once, even with a zero
        // timeout.
        while (!condition())
        {
            if (std::chrono::steady_clock::now() > end)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }

    std::wstring Wide(const std::filesystem::path& path)
    {
        return path.wstring();
    }
}
