// The desktop platform support over a real session: graphics settings as the
// options screen reads and applies them, links, and the exit action.
#include "GLTestContext.h"
#include "GameRig.h"
#include "Platform/FrameLoop.h"
#include "Platform/SFMLPlatformSupport.h"
#include "TestFolders.h"
#include "ZEngine/Application.h"
#include "ZUtil/Exceptions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Fenmoor::Platform;
using ZEngine::IPlatformSupport;
using ZEngine::SFMLPlatformSupport;
using testing::ElementsAre;

namespace
{
    // The application's platform support for the rig's session, reached through the rig's
    // application.
    IPlatformSupport& Support(GameTest::GameRig& rig) { return *rig.App().GetPlatformSupport(); }
}

TEST(SFMLPlatformSupport, TheApplicationGetsTheSessionsSupport)
{
    // With no PlatformSession alive the factory throws; once a session exists, the same null
    // argument yields an SFMLPlatformSupport.
    EXPECT_THROW(ZEngine::CreatePlatformSupport(nullptr), ZUtil::InvalidOperationException);
    PlatformSession session;
    EXPECT_NE(nullptr, dynamic_cast<SFMLPlatformSupport*>(ZEngine::CreatePlatformSupport(nullptr).get()));
}

TEST(SFMLPlatformSupport, ResolutionsAreTheVideoModesAppendedWithTheDesktopAsNative)
{
    FENMOOR_REQUIRE_DISPLAY();
    GameTest::GameRig rig;
    const VideoModeList modes = QueryVideoModes();
    const IPlatformSupport::Resolution desktop(modes.desktop.width, modes.desktop.height);

    // The {1, 1} entry shows that GetResolutions appends after what the list already holds rather
    // than clearing it.
    std::vector<IPlatformSupport::Resolution> list{{1, 1}};
    IPlatformSupport::Resolution current;
    IPlatformSupport::Resolution native;
    Support(rig).GetResolutions(list, current, native);
    ASSERT_EQ(modes.sizes.size() + 1, list.size());
    EXPECT_EQ(IPlatformSupport::Resolution(1, 1), list.front()) << "appended, not replaced";
    for (std::size_t i = 0; i < modes.sizes.size(); ++i)
        EXPECT_EQ(IPlatformSupport::Resolution(modes.sizes[i].width, modes.sizes[i].height), list[i + 1]);
    // The rig's stored window is 320 x 240, as the stored row checked in the rebuild test shows.
    EXPECT_EQ(IPlatformSupport::Resolution(320, 240), current);
    EXPECT_EQ(desktop, native);

    // A 0 x 0 size means following the desktop, so the current resolution reported is the
    // desktop's.
    rig.Session().Settings().width = 0;
    rig.Session().Settings().height = 0;
    list.clear();
    Support(rig).GetResolutions(list, current, native);
    EXPECT_EQ(desktop, current) << "0 x 0 is the desktop size";
}

TEST(SFMLPlatformSupport, WindowModeAntiAliasingAndVsyncFollowTheSettings)
{
    FENMOOR_REQUIRE_DISPLAY();
    GameTest::GameRig rig;
    struct Case
    {
        bool fullscreen;
        bool border;
        const char* mode;
    };
    // Fullscreen wins whatever the border; the border only chooses between the two windowed modes.
    const Case cases[] = {
        {true, true, "WINDOW_MODE_FULLSCREEN"},
        {true, false, "WINDOW_MODE_FULLSCREEN"},
        {false, true, "WINDOW_MODE_WINDOWED"},
        {false, false, "WINDOW_MODE_WINDOWED_NO_BORDER"},
    };
    for (const Case& c : cases)
    {
        rig.Session().Settings().fullscreen = c.fullscreen;
        rig.Session().Settings().border = c.border;
        // The "kept" entry shows that the mode names are appended after existing entries.
        std::vector<std::string> modes{"kept"};
        std::string current;
        Support(rig).GetWindowModes(modes, current);
        EXPECT_THAT(modes, ElementsAre("kept", "WINDOW_MODE_WINDOWED", "WINDOW_MODE_FULLSCREEN",
                                       "WINDOW_MODE_WINDOWED_NO_BORDER"));
        EXPECT_EQ(c.mode, current);
    }

    bool enabled = true;
    rig.Session().Settings().aaLevel = 0;
    Support(rig).GetAntiAliasing(enabled);
    EXPECT_FALSE(enabled);
    rig.Session().Settings().aaLevel = 8;
    Support(rig).GetAntiAliasing(enabled);
    EXPECT_TRUE(enabled);
    rig.Session().Settings().vsync = true;
    // The flag is reset to false first, so true afterwards proves GetVsync wrote it.
    Support(rig).GetVsync(enabled = false);
    EXPECT_TRUE(enabled);
}

TEST(SFMLPlatformSupport, AppliedSettingsWaitForTheRebuildWhichKeepsWhatTheWindowObtained)
{
    FENMOOR_REQUIRE_DISPLAY();
    GameTest::GameRig rig;
    FrameLoop loop(rig.Session(), 20, false);
    loop.RunPass();
    const WindowSize desktop = rig.Session().GetDesktopSize();

    // Full screen at the desktop size, kept as 0 x 0 so it follows the
    // desktop; anti-aliasing on after a command line asked for 8 is 2.
    rig.Session().Settings().aaLevel = 8;
    // The Describe fields are width, height, fullscreen, border, aaLevel and vsync, in the order
    // WindowSettings is built from on the lines below. The size becomes 0 0, and anti-aliasing on
    // with aaLevel 8 is stored as 2.
    Support(rig).ApplyGraphicsSettings({desktop.width, desktop.height}, "WINDOW_MODE_FULLSCREEN", true, true);
    EXPECT_TRUE(rig.Session().IsRebuildRequested());
    EXPECT_EQ("0 0 1 1 2 1", GameTest::Describe(rig.Session().Settings()));
    // Applying only changes the settings in memory and requests a rebuild; the stored row stays at
    // the old values until the next pass rebuilds the window.
    EXPECT_EQ("320 240 0 1 2 0", rig.StoredRow()) << "nothing is stored before the window is rebuilt";
    loop.RunPass();
    EXPECT_EQ(sf::Vector2u(desktop.width, desktop.height), rig.Window().getSize());
    EXPECT_EQ("0 0 1 1 2 1", rig.StoredRow());

    struct Case
    {
        const char* mode;
        bool fullscreen;
        bool border;
    };
    // Any mode string other than the exact two names, including an empty one or one with a
    // trailing space, falls back to a window with a border.
    const Case modes[] = {
        {"WINDOW_MODE_WINDOWED_NO_BORDER", false, false},
        {"WINDOW_MODE_WINDOWED", false, true},
        {"", false, true},
        {"WINDOW_MODE_FULLSCREEN ", false, true},  // only the exact names
    };
    for (const Case& c : modes)
    {
        // Each apply is followed by a pass, so the row checked is the one written by that rebuild;
        // anti-aliasing off stores aaLevel 0.
        Support(rig).ApplyGraphicsSettings({300, 200}, c.mode, false, false);
        loop.RunPass();
        EXPECT_EQ(sf::Vector2u(300, 200), rig.Window().getSize()) << c.mode;
        const WindowSettings expected{300, 200, c.fullscreen, c.border, 0, false};
        EXPECT_EQ(GameTest::Describe(expected), rig.StoredRow()) << c.mode;
    }
}

TEST(SFMLPlatformSupport, OnlyWebAndMailLinksAreOffered)
{
    PlatformSession session;
    SFMLPlatformSupport support(session);
    // Links are limited to web and mail schemes; no platform feature is reported present, yet
    // every feature name is allowed.
    EXPECT_TRUE(support.CanOpenUrl("https://example.org/fenmoor"));
    EXPECT_TRUE(support.CanOpenUrl("mailto:someone@example.org"));
    EXPECT_FALSE(support.CanOpenUrl("file:///etc/passwd"));
    EXPECT_FALSE(support.CanOpenUrl("--help"));
    EXPECT_FALSE(support.HasPlatformFeature("anything"));
    EXPECT_TRUE(support.IsPlatformFeatureAllowed("anything"));
}

TEST(SFMLPlatformSupportDeathTest, ExitEndsAtOnceAndLosesNoSetting)
{
    const std::filesystem::path data = FenmoorTest::MakeTempDir("data");
    WindowSettings saved;
    saved.width = 1024;
    saved.height = 768;
    saved.fullscreen = false;
    // The block runs in a child process that must exit with code 0; the parent then opens the
    // file, so the save that was written but not committed must have reached it before the exit.
    EXPECT_EXIT(
        {
            PlatformSession session;
            session.OpenStore(data);
            // Pending work: written, not yet committed.
            session.GetStore()->SaveWindowSettings(saved);
            SFMLPlatformSupport(session).ExitApplication();
        },
        testing::ExitedWithCode(0), "");

    PlatformSaveData store(data);
    WindowSettings loaded;
    ASSERT_TRUE(store.LoadWindowSettings(loaded));
    EXPECT_EQ(GameTest::Describe(saved), GameTest::Describe(loaded));
}
