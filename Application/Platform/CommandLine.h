#pragma once
#include "Platform/WindowSettings.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Fenmoor::Platform
{
    // What the start-up takes from the stored settings, the system and the
    // command line.
    struct LaunchOptions
    {
        WindowSettings window;
        int32_t smoothFps = 20;  // frame-time smoothing window, 1 to 600
        bool fullDump = false;
        bool tablet = false;
        std::vector<std::string> languages;  // most preferred first
    };

    inline constexpr int32_t MinSmoothFps = 1;
    inline constexpr int32_t MaxSmoothFps = 600;

    struct CommandLineResult
    {
        LaunchOptions options;
        // One sentence per argument that was not used as written (a value
        // that does not convert, an option without a value, an unknown
        // option); they are also logged as warnings.
        std::vector<std::string> problems;
    };

    // Applies the options among arguments (the words after the program's own
    // name) over defaults. Options: "width", "height", "aalevel" (unsigned
    // numbers), "fullscreen", "windowborder", "vsync", "fulldump", "tablet"
    // (numbers as truth values), "smoothfps" (a number, clamped to 1 to 600),
    // "language" or "lang" (text put first in the language list); written
    // after "-", "--" or "/" in any case, each with its value in the next
    // word. The next word is still examined as an option itself. A value that
    // does not convert, or a missing one, leaves the setting unchanged; the
    // last of repeated options wins. Never fails.
    CommandLineResult ParseCommandLine(const std::vector<std::string>& arguments, const LaunchOptions& defaults);
}
