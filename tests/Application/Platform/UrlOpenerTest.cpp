/*
 * Tests the check that decides which links may be opened, and the launcher that hands an accepted
 * link to the desktop's opener program. A recording script placed first on PATH writes its
 * arguments to a temporary file and moves it into place, so the test never reads a half-written
 * record. WaitFor polls for that record or a log entry, because the opener reports back only after
 * it runs. Other tests check what is logged when the opener cannot be found or exits with a
 * failure status.
 */
#include "LogCapture.h"
#include "Platform/UrlOpener.h"
#include "TestFolders.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace fs = std::filesystem;
using namespace Fenmoor::Platform;

TEST(UrlOpener, AcceptsOnlyPlainWebAndMailLinks)
{
    // The links accepted are http, https or mailto in any letter case, followed by more text.
    // Rejected are other schemes, a missing scheme or rest, a leading space, any space, tab, line
    // feed, control byte or NUL, and "http:" with one slash. The NUL case is built with an
    // explicit length so the byte after it is kept.
    const std::pair<std::string, bool> cases[] = {
        {"https://example.com/games/fenmoor?ref=menu#top", true},
        {"http://example.com", true},
        {"HTTPS://EXAMPLE.COM", true},
        {"mailto:support@example.com?subject=Fenmoor", true},
        {"https://example.com/caf\xc3\xa9", true},
        {"https://example.com/$(touch${IFS}x);`id`", true},  // harmless without a shell
        {"", false},
        {"https://", false},
        {"mailto:", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.com", false},
        {"steam://run/1", false},
        {"/usr/bin/xterm", false},
        {"--help", false},
        {"example.com", false},
        {" https://example.com", false},
        {"https://example.com/a b", false},
        {"https://example.com/\tx", false},
        {"https://example.com/\nx", false},
        {"https://example.com/\x7f", false},
        {std::string("https://example.com/\0x", 21), false},
        {"http:/example.com", false},
    };
    for (const auto& [url, accepted] : cases)
        EXPECT_EQ(accepted, CanOpenUrl(url)) << url;
}

namespace
{
    // A stand-in for the desktop's opener, first on PATH, that records the
    // arguments it was started with, one per line.
    fs::path InstallRecordingOpener(const fs::path& folder, int exitStatus)
    {
        const fs::path record = folder / "arguments.txt";
        const fs::path script = folder / UrlOpenerProgram;
        // The script prints each argument on its own line to a temporary file, then renames it, so
        // the record appears only once it is complete.
        FenmoorTest::WriteFile(script, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" +
                                           record.string() + ".tmp\"\nmv \"" + record.string() + ".tmp\" \"" +
                                           record.string() + "\"\nexit " + std::to_string(exitStatus) + "\n");
        fs::permissions(script, fs::perms::owner_all);
        // The folder goes first on PATH so the opener's name resolves to this script; PATH stays
        // changed afterwards.
        setenv("PATH", (folder.string() + ":/usr/bin:/bin").c_str(), 1);
        return record;
    }

    bool WaitFor(const std::function<bool()>& condition)
    {
        // Up to 500 tries 10 ms apart, about five seconds, before giving up.
        for (int i = 0; i < 500; ++i)
        {
            if (condition())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
}

TEST(UrlOpener, PassesTheLinkAsOneArgumentWithoutAShell)
{
    const fs::path folder = FenmoorTest::MakeTempDir("opener");
    const fs::path record = InstallRecordingOpener(folder, 0);
    const fs::path marker = folder / "pwned";
    // The link holds shell command substitution and quotes. A record equal to the link plus one
    // line feed proves it arrived as a single argument, and the missing marker proves none of it
    // was run.
    const std::string url = "https://example.com/?q=$(touch${IFS}" + marker.string() + ");touch${IFS}" +
                            marker.string() + "&x='\"`";

    ASSERT_TRUE(OpenUrl(url));
    ASSERT_TRUE(WaitFor([&] { return fs::exists(record); }));
    EXPECT_EQ(url + "\n", FenmoorTest::ReadFile(record));
    EXPECT_FALSE(fs::exists(marker));
}

TEST(UrlOpener, RefusedLinksAreNeverHandedOn)
{
    const fs::path folder = FenmoorTest::MakeTempDir("opener");
    const fs::path record = InstallRecordingOpener(folder, 0);
    FenmoorTest::LogCapture log;
    EXPECT_FALSE(OpenUrl("file:///etc/passwd"));
    EXPECT_FALSE(OpenUrl("https://example.com/a --new-window"));
    // A fixed wait, since success here means that nothing appears; each refused link logs one
    // entry.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(fs::exists(record));
    EXPECT_EQ(2u, log.entries.size());
}

TEST(UrlOpener, FailuresAreLoggedNotFatal)
{
    FenmoorTest::LogCapture log;
    const fs::path empty = FenmoorTest::MakeTempDir("nopath");
    // PATH names only an empty folder, so the opener cannot be found and OpenUrl fails at once
    // with a single entry of level 2.
    setenv("PATH", empty.c_str(), 1);
    EXPECT_FALSE(OpenUrl("https://example.com"));
    ASSERT_EQ(1u, log.entries.size());
    EXPECT_EQ(2, log.entries[0].level);
    EXPECT_TRUE(log.Contains("Cannot start xdg-open"));

    // The opener starts but cannot open the link: reported when it exits.
    InstallRecordingOpener(FenmoorTest::MakeTempDir("opener"), 3);
    EXPECT_TRUE(OpenUrl("https://example.com"));
    EXPECT_TRUE(WaitFor([&] { return log.Contains("exit status 3"); }));
}
