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

    // The audio library reads its configuration once per process. Tests that
    // choose the output device need a process of their own, as ctest gives
    // every test case: they skip when the run holds other tests, which would
    // otherwise share (and be changed by) their choice.
    bool RunsAlone();

    using FenmoorTest::LogCapture;
}
