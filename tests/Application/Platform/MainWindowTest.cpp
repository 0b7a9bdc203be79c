// The game window on the test's X display: what it obtains, and what
// happens when it cannot be opened as asked.
#include "GLTestContext.h"
#include "GameRig.h"
#include "LogCapture.h"
#include "Platform/MainWindow.h"
#include "Platform/VideoModes.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

// Last: Xlib defines macros (None, Bool) that other headers use as names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

using namespace Fenmoor::Platform;
using GameTest::Describe;
using GameTest::SmallWindow;

namespace
{
    // Opens as SFML does, but the window does not survive the given opening
    // (counted from 1), as when a driver refuses a configuration.
    MainWindow::Opener FailingOpener(int failing, int& openings)
    {
        // openings is captured by reference, so the caller's counter must outlive the window. It
        // counts every call the window makes, retries included. A window closed right after
        // OpenWithSfml is what the failed opening looks like to MainWindow.
        return [failing, &openings](sf::RenderWindow& window, const WindowRequest& request) {
            MainWindow::OpenWithSfml(window, request);
            if (++openings == failing)
                window.close();
        };
    }

    // The window's _NET_WM_ICON property as the desktop reads it: width,
    // height, then one ARGB value per pixel; empty without one.
    std::vector<unsigned long> IconProperty(sf::WindowHandle window)
    {
        // The XCloseDisplay deleter closes this separate X connection on every return path.
        std::unique_ptr<Display, int (*)(Display*)> display(XOpenDisplay(nullptr), XCloseDisplay);
        // Without a display the result is empty, the same as a window with no icon.
        if (!display)
            return {};
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        const Atom icon = XInternAtom(display.get(), "_NET_WM_ICON", False);
        std::vector<unsigned long> values;
        // Reads at most 1 << 16 32-bit items of type CARDINAL from the start, without deleting the
        // property. count is the number of items returned; an absent property leaves data null.
        if (XGetWindowProperty(display.get(), window, icon, 0, 1 << 16, False, XA_CARDINAL, &type, &format, &count,
                               &after, &data) == Success &&
            data != nullptr)
        {
            // Xlib hands 32-bit properties over as longs.
            const unsigned long* longs = reinterpret_cast<const unsigned long*>(data);
            values.assign(longs, longs + count);
        }
        // Frees whatever Xlib returned, even when the call did not report Success.
        if (data != nullptr)
            XFree(data);
        return values;
    }
}

TEST(MainWindow, OpensAndReCreatesWindowsFromTheSettings)
{
    FENMOOR_REQUIRE_DISPLAY();
    const WindowSize desktop = QueryDesktopSize();
    MainWindow window;
    // Open returns the settings the window obtained; Describe turns both sides into text so they
    // can be compared.
    EXPECT_EQ(Describe(SmallWindow(320, 240)), Describe(window.Open(SmallWindow(320, 240), desktop)));
    EXPECT_TRUE(window.IsOpen());
    EXPECT_EQ((WindowSize{320, 240}), window.GetSize());
    // A non-null GL version string shows a GL context is current after Open.
    ASSERT_NE(nullptr, glGetString(GL_VERSION)) << "the window's context is current";

    WindowSettings borderless = SmallWindow(200, 150);
    borderless.border = false;
    borderless.aaLevel = 0;
    // Opening again with other settings rebuilds the same MainWindow rather than making a second
    // one.
    EXPECT_EQ(Describe(borderless), Describe(window.Open(borderless, desktop)));
    EXPECT_EQ((WindowSize{200, 150}), window.GetSize());
    ASSERT_TRUE(window.GetSettings());
    EXPECT_EQ(Describe(borderless), Describe(*window.GetSettings()));

    window.Close();
    EXPECT_FALSE(window.IsOpen());
    // After Close there are no settings left to report.
    EXPECT_FALSE(window.GetSettings());
}

TEST(MainWindow, AnswersWhatTheWindowObtainedRatherThanWhatWasAsked)
{
    FENMOOR_REQUIRE_DISPLAY();
    const WindowSize desktop = QueryDesktopSize();
    // asked goes to Open, size is the size the window must have, and kept is what Open must
    // return.
    struct Case
    {
        WindowSettings asked;
        WindowSize size;
        WindowSettings kept;
    };
    WindowSettings multisampled = SmallWindow(160, 120);
    multisampled.aaLevel = 8;  // granted: the level asked for is kept
    // A size far beyond the desktop is cut down to the desktop, and the settings are kept as 0 x
    // 0.
    WindowSettings huge = SmallWindow(100000, 100000);
    // A zero side also gives a desktop-sized window kept as 0 x 0, even though the other side is
    // 480.
    WindowSettings oneSide = SmallWindow(0, 480);
    // Asking for exactly the desktop size is kept as 0 x 0 as well.
    WindowSettings desktopSized = SmallWindow(desktop.width, desktop.height);
    WindowSettings asDesktop = SmallWindow(0, 0);
    const Case cases[] = {
        {multisampled, {160, 120}, multisampled},
        {huge, desktop, asDesktop},  // never larger than the desktop, kept as 0 x 0
        {oneSide, desktop, asDesktop},
        {desktopSized, desktop, asDesktop},
    };
    MainWindow window;
    // One window serves every case, so each Open after the first is a rebuild.
    for (const Case& c : cases)
    {
        EXPECT_EQ(Describe(c.kept), Describe(window.Open(c.asked, desktop))) << Describe(c.asked);
        EXPECT_EQ(c.size, window.GetSize()) << Describe(c.asked);
    }
}

TEST(MainWindow, AWindowThatCannotBeRebuiltGivesWayToThePreviousOne)
{
    FENMOOR_REQUIRE_DISPLAY();
    const WindowSize desktop = QueryDesktopSize();
    int openings = 0;
    // Opening 1 is the first Open and succeeds. Opening 2 is the refused request and is closed.
    // Opening 3 brings back the previous settings, which is why openings ends at 3.
    MainWindow window(FailingOpener(2, openings));
    const WindowSettings first = window.Open(SmallWindow(320, 240), desktop);

    FenmoorTest::LogCapture log;
    WindowSettings refused = SmallWindow(200, 100);
    refused.border = false;
    // Open answers with the settings it fell back to, not with the refused ones.
    EXPECT_EQ(Describe(first), Describe(window.Open(refused, desktop)));
    EXPECT_EQ(3, openings);
    EXPECT_TRUE(window.IsOpen());
    EXPECT_EQ((WindowSize{320, 240}), window.GetSize());
    EXPECT_TRUE(log.Contains("200x100 windowed without border")) << "the warning names what was refused";
}

TEST(MainWindow, NoWindowAtAllIsAnErrorNamingTheRequest)
{
    FENMOOR_REQUIRE_DISPLAY();
    int openings = 0;
    // Failing the very first opening leaves no previous window to fall back on, so Open has to
    // throw.
    MainWindow window(FailingOpener(1, openings));
    try
    {
        window.Open(SmallWindow(320, 240), QueryDesktopSize());
        FAIL() << "no exception";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_NE(std::string::npos, std::string(error.what()).find("320x240 windowed with border"))
            << error.what();
    }
    // After the throw the window is closed and holds no settings.
    EXPECT_FALSE(window.IsOpen());
    EXPECT_FALSE(window.GetSettings());
}

TEST(MainWindow, EveryWindowThatIsNotFullScreenIsCentredOnTheDesktop)
{
    FENMOOR_REQUIRE_DISPLAY();
    const WindowSize desktop = QueryDesktopSize();
    WindowSettings borderless = SmallWindow(200, 150);
    borderless.border = false;
    // A borderless window as wide as the desktop must sit at the desktop's left edge.
    WindowSettings desktopWide = SmallWindow(desktop.width, 100);
    desktopWide.border = false;
    MainWindow window;
    // 321 x 241 gives odd sizes, so the test compares against CentredPosition instead of working
    // out halves itself.
    for (const WindowSettings& settings : {SmallWindow(320, 240), borderless, SmallWindow(321, 241), desktopWide})
    {
        window.Open(settings, desktop);
        const WindowSize size = window.GetSize();
        // The expected position is worked out from the size the window obtained, not the size
        // asked.
        const WindowPosition expected = CentredPosition(size, desktop);
        const sf::Vector2i position = window.GetWindow().getPosition();
        EXPECT_EQ(expected.x, position.x) << Describe(settings);
        EXPECT_EQ(expected.y, position.y) << Describe(settings);
    }
}

TEST(MainWindow, SaysWhichVerticalSyncTheWindowObtained)
{
    FENMOOR_REQUIRE_DISPLAY();
    const WindowSize desktop = QueryDesktopSize();
    MainWindow window;
    WindowSettings synced = SmallWindow(160, 120);
    synced.vsync = true;
    {
        FenmoorTest::LogCapture log;
        window.Open(synced, desktop);
        // Whether vertical sync is granted depends on the driver, so each outcome has its own
        // checks.
        if (window.IsVerticalSyncObtained())
        {
            // With vertical sync obtained, the frame-rate limit is 0, meaning the loop sets no
            // limit of its own.
            EXPECT_EQ(0.0, window.GetFrameRateLimit());
            EXPECT_TRUE(log.Contains("160x120 windowed with border, anti-aliasing 2, vertical sync on."));
        }
        else
        {
            // A virtual X server never waits for a display: the loop keeps
            // to the display's rate itself.
            EXPECT_GE(window.GetFrameRateLimit(), 20.0);
            EXPECT_LE(window.GetFrameRateLimit(), 1000.0);
            EXPECT_TRUE(log.Contains("anti-aliasing 2, vertical sync not available (frames limited to "));
            EXPECT_FALSE(log.Contains("vertical sync on"));
        }
    }
    FenmoorTest::LogCapture log;
    // With vertical sync not asked for, it is reported as not obtained and no frame limit is set.
    window.Open(SmallWindow(160, 120), desktop);
    EXPECT_FALSE(window.IsVerticalSyncObtained());
    EXPECT_EQ(0.0, window.GetFrameRateLimit());
    EXPECT_TRUE(log.Contains("anti-aliasing 2, vertical sync off."));
}

TEST(MainWindow, EveryOpenedWindowShowsTheIconItWasGiven)
{
    FENMOOR_REQUIRE_DISPLAY();
    const WindowSize desktop = QueryDesktopSize();
    MainWindow window;
    window.Open(SmallWindow(160, 120), desktop);
    // Before SetIcon the window has no _NET_WM_ICON property.
    EXPECT_TRUE(IconProperty(window.GetWindow().getSystemHandle()).empty()) << "no icon given";

    WindowIconImage icon;
    icon.width = 3;
    icon.height = 2;
    // A 3 x 2 icon of six RGBA pixels, where pixel i is (10i, 200, 255 - i, 128 + i).
    for (uint8_t i = 0; i < 6; ++i)
        icon.rgba.insert(icon.rgba.end(), {uint8_t(10 * i), 200, uint8_t(255 - i), uint8_t(128 + i)});
    window.SetIcon(icon);
    // The first Open rebuilds the window already open and the second rebuilds it again, so the
    // icon must be applied to every new window.
    for (const WindowSettings& settings : {SmallWindow(160, 120), SmallWindow(200, 100)})  // opened, then rebuilt
    {
        window.Open(settings, desktop);
        const std::vector<unsigned long> property = IconProperty(window.GetWindow().getSystemHandle());
        // Width and height come first, followed by one value for each of the six pixels.
        ASSERT_EQ(2u + 6u, property.size()) << Describe(settings);
        EXPECT_EQ(3u, property[0]);
        EXPECT_EQ(2u, property[1]);
        for (size_t i = 0; i < 6; ++i)
        {
            // The pixel is packed as alpha, red, green, blue from the top byte down. For i = 1
            // that gives 0x81, 0x0A, 0xC8, 0xFE, which is 0x810AC8FE.
            const unsigned long argb = (unsigned long)(128 + i) << 24 | (unsigned long)(10 * i) << 16 | 200u << 8 |
                                       (unsigned long)(255 - i);
            // Only the low 32 bits are compared, because an unsigned long may be wider than the
            // 32-bit value it carries.
            EXPECT_EQ(argb, property[2 + i] & 0xFFFFFFFFu) << "pixel " << i;
        }
    }
}
