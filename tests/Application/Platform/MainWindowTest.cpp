// The game window on the test's X display: what it obtains, and what
// happens when it cannot be opened as asked.
#include "GLTestContext.h"
#include "GameRig.h"
#include "LogCapture.h"
#include "Platform/MainWindow.h"
#include "Platform/VideoModes.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <stdexcept>

using namespace Fenmoor::Platform;
using GameTest::Describe;
using GameTest::SmallWindow;

namespace
{
    // Opens as SFML does, but the window does not survive the given opening
    // (counted from 1), as when a driver refuses a configuration.
    MainWindow::Opener FailingOpener(int failing, int& openings)
    {
        return [failing, &openings](sf::RenderWindow& window, const WindowRequest& request) {
            MainWindow::OpenWithSfml(window, request);
            if (++openings == failing)
                window.close();
        };
    }
}

TEST(MainWindow, OpensAndReCreatesWindowsFromTheSettings)
{
    FENMOOR_REQUIRE_DISPLAY();
    const WindowSize desktop = QueryDesktopSize();
    MainWindow window;
    EXPECT_EQ(Describe(SmallWindow(320, 240)), Describe(window.Open(SmallWindow(320, 240), desktop)));
    EXPECT_TRUE(window.IsOpen());
    EXPECT_EQ((WindowSize{320, 240}), window.GetSize());
    ASSERT_NE(nullptr, glGetString(GL_VERSION)) << "the window's context is current";

    WindowSettings borderless = SmallWindow(200, 150);
    borderless.border = false;
    borderless.aaLevel = 0;
    EXPECT_EQ(Describe(borderless), Describe(window.Open(borderless, desktop)));
    EXPECT_EQ((WindowSize{200, 150}), window.GetSize());
    ASSERT_TRUE(window.GetSettings());
    EXPECT_EQ(Describe(borderless), Describe(*window.GetSettings()));

    window.Close();
    EXPECT_FALSE(window.IsOpen());
    EXPECT_FALSE(window.GetSettings());
}

TEST(MainWindow, AnswersWhatTheWindowObtainedRatherThanWhatWasAsked)
{
    FENMOOR_REQUIRE_DISPLAY();
    const WindowSize desktop = QueryDesktopSize();
    struct Case
    {
        WindowSettings asked;
        WindowSize size;
        WindowSettings kept;
    };
    WindowSettings multisampled = SmallWindow(160, 120);
    multisampled.aaLevel = 8;  // granted: the level asked for is kept
    WindowSettings huge = SmallWindow(100000, 100000);
    WindowSettings oneSide = SmallWindow(0, 480);
    WindowSettings desktopSized = SmallWindow(desktop.width, desktop.height);
    WindowSettings asDesktop = SmallWindow(0, 0);
    const Case cases[] = {
        {multisampled, {160, 120}, multisampled},
        {huge, desktop, asDesktop},  // never larger than the desktop, kept as 0 x 0
        {oneSide, desktop, asDesktop},
        {desktopSized, desktop, asDesktop},
    };
    MainWindow window;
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
    MainWindow window(FailingOpener(2, openings));
    const WindowSettings first = window.Open(SmallWindow(320, 240), desktop);

    FenmoorTest::LogCapture log;
    WindowSettings refused = SmallWindow(200, 100);
    refused.border = false;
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
    EXPECT_FALSE(window.IsOpen());
    EXPECT_FALSE(window.GetSettings());
}
