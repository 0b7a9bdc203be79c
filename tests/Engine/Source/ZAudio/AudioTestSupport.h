#pragma once
#include "LogCapture.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace AudioTest
{
    // Polls until the condition holds or the time is up; the audio library
    // plays in real time on its own threads.
    bool WaitUntil(const std::function<bool()>& condition,
                   std::chrono::milliseconds timeout = std::chrono::milliseconds(3000));

    std::wstring Wide(const std::filesystem::path& path);

    using FenmoorTest::LogCapture;
}
