/*
 * Tests the step that turns stored WindowSettings into a WindowRequest, the sorted list of video
 * modes and the centring of a window on the desktop. Most tests are tables of cases fed through
 * MakeWindowRequest, BuildVideoModeList or CentredPosition with a made-up desktop size, so they
 * need no display. Only the test that asks the live display for its modes starts with
 * FENMOOR_REQUIRE_DISPLAY.
 */
#include "GLTestContext.h"
#include "Platform/VideoModes.h"
#include "Platform/WindowRequest.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Fenmoor::Platform;

namespace
{
    // Builds settings with only size, full screen and anti-aliasing set, so every other field
    // keeps the WindowSettings default; aaLevel defaults to 2, a level that asks for
    // multisampling.
    WindowSettings Settings(uint32_t width, uint32_t height, bool fullscreen, uint32_t aaLevel = 2)
    {
        WindowSettings settings;
        settings.width = width;
        settings.height = height;
        settings.fullscreen = fullscreen;
        settings.aaLevel = aaLevel;
        return settings;
    }
}

TEST(WindowRequest, SizesXCannotGiveAreNeverAskedFor)
{
    const WindowSize desktop{1920, 1080};
    struct Case
    {
        WindowSettings settings;
        WindowSize size;
    };
    // A zero side, in either mode, gives the whole desktop. A windowed side larger than the
    // desktop is cut to it side by side: 2560x600 on 1920x1080 gives 1920x600, and 100000x100000
    // gives 1920x1080. A full-screen size is kept even when it is larger than the desktop, as
    // 4096x2160 shows.
    const Case cases[] = {
        {Settings(0, 0, false), desktop},
        {Settings(0, 0, true), desktop},
        {Settings(0, 480, false), desktop},  // X refuses a side of 0
        {Settings(640, 0, true), desktop},
        {Settings(640, 480, false), {640, 480}},
        {Settings(640, 480, true), {640, 480}},  // a mode the display may switch to
        {Settings(100000, 100000, false), desktop},
        {Settings(2560, 600, false), {1920, 600}},
        {Settings(4096, 2160, true), {4096, 2160}},
    };
    for (const Case& c : cases)
    {
        const WindowRequest request = MakeWindowRequest(c.settings, desktop);
        // The message prints the asked size and mode with what came back, so a failing row can be
        // told from the others.
        EXPECT_EQ(c.size, request.size) << c.settings.width << "x" << c.settings.height << " full screen "
                                        << c.settings.fullscreen << " gave " << request.size.width << "x"
                                        << request.size.height;
    }
}

// The anti-aliasing level is only a switch: 0 asks for no samples, and 1 or 8 both ask for exactly
// 2.
TEST(WindowRequest, AnyAntiAliasingLevelAsksForTwoSamples)
{
    const WindowSize desktop{800, 600};
    EXPECT_EQ(0u, MakeWindowRequest(Settings(0, 0, true, 0), desktop).antialiasing);
    EXPECT_EQ(2u, MakeWindowRequest(Settings(0, 0, true, 1), desktop).antialiasing);
    EXPECT_EQ(2u, MakeWindowRequest(Settings(0, 0, true, 8), desktop).antialiasing);

    // Border and vsync are turned off here to show that they are passed through as stored rather
    // than forced on.
    WindowSettings settings = Settings(0, 0, false);
    settings.border = false;
    settings.vsync = false;
    const WindowRequest request = MakeWindowRequest(settings, desktop);
    EXPECT_FALSE(request.fullscreen);
    EXPECT_FALSE(request.border);
    EXPECT_FALSE(request.vsync);
}

TEST(VideoModes, ListHoldsTheDesktopAndEveryModeOnceInOrder)
{
    // The input holds 800x600 twice and lists the desktop size among the other modes; the expected
    // list sorts by width, then by height, and keeps each size once.
    const VideoModeList list =
        BuildVideoModeList({1280, 1024}, {{1920, 1080}, {800, 600}, {1280, 1024}, {1280, 720}, {800, 600}});
    const std::vector<WindowSize> expected = {{800, 600}, {1280, 720}, {1280, 1024}, {1920, 1080}};
    EXPECT_EQ(expected, list.sizes);
    EXPECT_EQ((WindowSize{1280, 1024}), list.desktop);

    // With no modes reported, the list still holds the desktop size by itself.
    EXPECT_EQ(std::vector<WindowSize>{(WindowSize{1024, 768})}, BuildVideoModeList({1024, 768}, {}).sizes);
}

TEST(VideoModes, TheDisplaysModesIncludeItsDesktopSize)
{
    FENMOOR_REQUIRE_DISPLAY();
    const VideoModeList list = QueryVideoModes();
    // QueryDesktopSize and the desktop field of the full mode query must give the same size.
    EXPECT_EQ(list.desktop, QueryDesktopSize()) << "the quick answer agrees with the full one";
    EXPECT_NE(0u, list.desktop.width);
    EXPECT_NE(list.sizes.end(), std::find(list.sizes.begin(), list.sizes.end(), list.desktop));
    // The same width-then-height order as the expected list in the test above.
    EXPECT_TRUE(std::is_sorted(list.sizes.begin(), list.sizes.end(), [](const WindowSize& a, const WindowSize& b) {
        return a.width != b.width ? a.width < b.width : a.height < b.height;
    }));
}

TEST(WindowRequest, WindowsAreCentredOnTheDesktop)
{
    struct Case
    {
        WindowSize size;
        WindowSize desktop;
        WindowPosition position;
    };
    // Each coordinate is (desktop - size) / 2 rounded down, and 0 when the side is larger than the
    // desktop. For 641x481 on 1280x1024: (1280 - 641) / 2 = 319 and (1024 - 481) / 2 = 271; for
    // 1278x999 it is 2 / 2 = 1 and 25 / 2 = 12.
    const Case cases[] = {
        {{640, 480}, {1280, 1024}, {320, 272}},
        {{1278, 999}, {1280, 1024}, {1, 12}},
        {{641, 481}, {1280, 1024}, {319, 271}},  // odd remainders round towards the corner
        {{1280, 1024}, {1280, 1024}, {0, 0}},
        {{2000, 600}, {1280, 1024}, {0, 212}},  // a side larger than the desktop starts at its edge
    };
    for (const Case& c : cases)
    {
        const WindowPosition position = CentredPosition(c.size, c.desktop);
        EXPECT_EQ(c.position, position) << c.size.width << "x" << c.size.height << " gave " << position.x << ","
                                        << position.y;
    }
    WindowSettings settings = Settings(640, 480, false);
    // The request also carries the desktop size it was built against.
    EXPECT_EQ((WindowSize{1280, 1024}), MakeWindowRequest(settings, {1280, 1024}).desktop);
}
