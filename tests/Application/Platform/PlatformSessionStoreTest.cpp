/*
 * Tests how PlatformSession copes when its settings store is damaged, blocked by a folder, or
 * fails while the game runs. In every case the session keeps its settings in memory. The tests
 * check three things: what OpenStore returns, whether GetStore still gives a store, and what is
 * logged and left on disk. Helpers write a committed store, describe settings as text for readable
 * failures, and pick the warnings out of a LogCapture.
 */
#include "Platform/PlatformSaveData.h"
#include "Platform/PlatformSession.h"
#include "DamagedFiles.h"
#include "LogCapture.h"
#include "TestFolders.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;
using namespace Fenmoor::Platform;
using FenmoorTest::LogCapture;

namespace
{
    // Border and vsync keep their WindowSettings defaults; Describe ignores them anyway.
    WindowSettings Stored()
    {
        WindowSettings settings;
        settings.width = 1024;
        settings.height = 768;
        settings.fullscreen = false;
        settings.aaLevel = 4;
        return settings;
    }

    // Only width, height, fullscreen and aaLevel take part, so these tests compare just those four
    // fields.
    std::string Describe(const WindowSettings& s)
    {
        return std::to_string(s.width) + "x" + std::to_string(s.height) + " fullscreen " +
               std::to_string(s.fullscreen) + " aa " + std::to_string(s.aaLevel);
    }

    // Committed so the file exists with a row before a test damages it or takes away its folder's
    // write permission.
    void WriteStore(const fs::path& folder, const WindowSettings& settings)
    {
        PlatformSaveData store(folder);
        store.SaveWindowSettings(settings);
        store.Commit();
    }

    // Keeps only the LOG_WARNING entries, in the order they were logged.
    std::vector<std::string> Warnings(const LogCapture& log)
    {
        std::vector<std::string> found;
        for (const auto& entry : log.entries)
            if (entry.level == ZLog::LOG_WARNING)
                found.push_back(entry.message);
        return found;
    }
}

TEST(PlatformSessionStore, DamagedStoreIsSetAsideAndTheGameStartsWithTheDefaults)
{
    const fs::path data = FenmoorTest::MakeTempDir("data");
    WriteStore(data, Stored());
    FenmoorTest::DamageFile(data / PlatformDataFileName, FenmoorTest::Damage::TruncatedAndChanged);
    // The damaged bytes are kept so the set-aside copy can be shown to hold exactly them.
    const std::string damaged = FenmoorTest::ReadFile(data / PlatformDataFileName);

    {
        LogCapture log;
        PlatformSession session;
        const WindowSettings defaults = session.Settings();
        // OpenStore reports false because the stored settings were lost, yet a fresh store
        // replaces the damaged one and the defaults stay in effect.
        EXPECT_FALSE(session.OpenStore(data));
        EXPECT_EQ(Describe(defaults), Describe(session.Settings()));
        ASSERT_NE(nullptr, session.GetStore()) << "a new store takes the damaged one's place";

        // The set-aside file is found by its name prefix, because the test does not fix the text
        // after "corrupt-".
        fs::path aside;
        for (const auto& entry : fs::directory_iterator(data))
            if (entry.path().filename().string().rfind("platform-data.db.corrupt-", 0) == 0)
                aside = entry.path();
        ASSERT_FALSE(aside.empty());
        EXPECT_EQ(damaged, FenmoorTest::ReadFile(aside));
        EXPECT_TRUE(log.Contains(ZLog::LOG_WARNING, aside.string()));

        // What is saved through the fresh store here is read back by the next session below.
        session.Settings() = Stored();
        session.SaveSettings();
    }
    // The new store keeps what the game saved.
    PlatformSession next;
    EXPECT_TRUE(next.OpenStore(data));
    EXPECT_EQ(Describe(Stored()), Describe(next.Settings()));
}

TEST(PlatformSessionStore, StoreThatCannotBeUsedLeavesTheSettingsInMemory)
{
    const fs::path data = FenmoorTest::MakeTempDir("data");
    // A folder in place of the data file makes the store unusable without any damaged bytes to set
    // aside.
    fs::create_directory(data / PlatformDataFileName);

    LogCapture log;
    PlatformSession session;
    EXPECT_FALSE(session.OpenStore(data));
    // No store at all, so the save and commit calls below have nothing to write to and must not
    // fail or log again.
    EXPECT_EQ(nullptr, session.GetStore());
    session.Settings() = Stored();
    session.SaveSettings();
    session.CommitStores();
    EXPECT_EQ(Describe(Stored()), Describe(session.Settings()));

    const std::vector<std::string> warnings = Warnings(log);
    // Exactly one warning, starting with the path and ": ", and the folder is left where it was,
    // neither replaced nor set aside.
    ASSERT_EQ(1u, warnings.size());
    EXPECT_NE(std::string::npos, warnings[0].find((data / PlatformDataFileName).string() + ": "));
    EXPECT_NE(std::string::npos, warnings[0].find("is not a regular file (a folder)")) << warnings[0];
    EXPECT_TRUE(fs::is_directory(data / PlatformDataFileName));
    EXPECT_TRUE(fs::is_empty(data / PlatformDataFileName));
}

TEST(PlatformSessionStore, StoreThatFailsWhileTheGameRunsIsLeftWithOneWarning)
{
    // A subfolder of its own, so its permissions can be changed without touching the temporary
    // root.
    const fs::path data = FenmoorTest::MakeTempDir("data") / "Fenmoor";
    fs::create_directory(data);
    WriteStore(data, Stored());
    const std::string before = FenmoorTest::ReadFile(data / PlatformDataFileName);

    PlatformSession session;
    ASSERT_TRUE(session.OpenStore(data));
    // The folder loses its write permission: the next save cannot create its
    // journal.
    fs::permissions(data, fs::perms::owner_read | fs::perms::owner_exec);
    LogCapture log;
    {
        FenmoorTest::WithoutPermissionOverrides asAUser;
        session.Settings().width = 1280;
        // Two saves and a commit after the failure: the first failure drops the store, so the
        // later calls add no second warning.
        session.SaveSettings();
        session.SaveSettings();
        session.CommitStores();
    }
    // Write permission is restored so the folder can be read and cleaned up.
    fs::permissions(data, fs::perms::owner_all);

    EXPECT_EQ(nullptr, session.GetStore());
    EXPECT_EQ(1280u, session.Settings().width) << "the settings live on in memory";
    const std::vector<std::string> warnings = Warnings(log);
    ASSERT_EQ(1u, warnings.size());
    EXPECT_NE(std::string::npos, warnings[0].find("Cannot use the store " + (data / PlatformDataFileName).string()));
    EXPECT_NE(std::string::npos, warnings[0].find("(cannot create files in " + data.string() + ": Permission denied)"))
        << warnings[0];
    // The file keeps its committed bytes and is still the only entry, so no journal or other file
    // was left behind.
    EXPECT_EQ(before, FenmoorTest::ReadFile(data / PlatformDataFileName));
    EXPECT_EQ(1, std::distance(fs::directory_iterator(data), fs::directory_iterator()));
}
