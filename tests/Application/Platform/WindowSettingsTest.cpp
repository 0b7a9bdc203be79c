/*
 * Tests which WindowSettings are kept once a window exists or has been resized.
 * ObtainedWindowSettings swaps the asked size for the one the window got, and stores a size equal
 * to the desktop as 0x0 so that it follows the desktop. It drops the anti-aliasing level to 0 only
 * when no multisampling was obtained. ResizedWindowSettings applies the same desktop rule to a new
 * size and returns nothing when either side is zero.
 */
#include "Platform/WindowSettings.h"

#include <gtest/gtest.h>

using namespace Fenmoor::Platform;

namespace
{
    // Shared desktop size; a kept size only becomes 0x0 when it equals this exactly.
    const WindowSize Desktop{1920, 1080};

    WindowSettings Windowed(uint32_t width, uint32_t height, uint32_t aaLevel = 2)
    {
        WindowSettings settings;
        settings.width = width;
        settings.height = height;
        settings.fullscreen = false;
        settings.aaLevel = aaLevel;
        return settings;
    }
}

TEST(WindowSettings, KeptSettingsAreWhatTheWindowObtained)
{
    struct Case
    {
        const char* name;
        WindowSettings requested;
        WindowSize obtainedSize;
        uint32_t obtainedAntialiasing;
        WindowSettings kept;
    };
    // In the "desktop size follows the desktop" row, 4 samples obtained against a level of 2 still
    // keeps the level at 2. A level is only changed when the obtained count is 0.
    const Case cases[] = {
        {"as asked", Windowed(1024, 768), {1024, 768}, 2, Windowed(1024, 768)},
        {"size refused by the window manager", Windowed(4000, 3000), {1920, 1050}, 2, Windowed(1920, 1050)},
        {"desktop size follows the desktop", Windowed(1920, 1080), {1920, 1080}, 4, Windowed(0, 0)},
        {"multisampling refused", Windowed(1024, 768, 8), {1024, 768}, 0, Windowed(1024, 768, 0)},
        {"multisampling met keeps the asked level", Windowed(1024, 768, 8), {1024, 768}, 4, Windowed(1024, 768, 8)},
        {"none asked stays none", Windowed(1024, 768, 0), {1024, 768}, 0, Windowed(1024, 768, 0)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.kept, ObtainedWindowSettings(c.requested, c.obtainedSize, c.obtainedAntialiasing, Desktop))
            << c.name;
}

TEST(WindowSettings, ResizeKeepsOnlyRealSizes)
{
    // The start size is neither the desktop size nor zero, so each result shows a change made by
    // the resize itself.
    const WindowSettings current = Windowed(1024, 768);
    EXPECT_EQ(Windowed(800, 600), ResizedWindowSettings(current, {800, 600}, Desktop));
    // A resize to exactly the desktop size is stored as 0x0, as on creation.
    EXPECT_EQ(Windowed(0, 0), ResizedWindowSettings(current, Desktop, Desktop));
    // A minimised window reports a zero size: nothing to keep.
    EXPECT_EQ(std::nullopt, ResizedWindowSettings(current, {0, 0}, Desktop));
    // One zero side is enough to discard the resize.
    EXPECT_EQ(std::nullopt, ResizedWindowSettings(current, {800, 0}, Desktop));
    EXPECT_EQ(std::nullopt, ResizedWindowSettings(current, {0, 600}, Desktop));
}
