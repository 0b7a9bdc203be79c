/*
 * Checks how the platform layer finds and makes the game's folders on Linux. It covers the running
 * executable, the data and temp folders, the home folder with its password-entry fallback, and the
 * documents folder named in the desktop's user-dirs.dirs file. Each lookup takes an Environment
 * built by MakeEnvironment instead of reading the process's own, so every case is self-contained.
 * The later tests cover failures: user-dirs files that are not regular files or are too long,
 * names taken by files, and folders that cannot be created. Each failure must give exactly one
 * line naming the path.
 */
#include "FakeEnvironment.h"
#include "Platform/PlatformFolders.h"
#include "Platform/XdgUserDirs.h"
#include "LogCapture.h"
#include "TestFolders.h"
#include "WatchedFifo.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace Fenmoor::Platform;

TEST(PlatformFolders, ExecutableFolderHoldsTheRunningProgram)
{
    // The path of this test binary, which must be absolute and carry the test executable's name.
    const fs::path executable = GetExecutablePath();
    EXPECT_TRUE(executable.is_absolute());
    EXPECT_EQ("PlatformTests", executable.filename());
    EXPECT_EQ(executable.parent_path(), GetExecutableDirectory());
}

TEST(PlatformFolders, DataAndTempFoldersFromTheEnvironment)
{
    struct Case
    {
        std::map<std::string, std::string> environment;
        fs::path data;
        fs::path temp;
    };
    // HOME alone gives HOME/.local/share/<name> and /tmp. XDG_DATA_HOME and TMPDIR, when set,
    // replace those defaults.
    const Case cases[] = {
        {{{"HOME", "/home/ann"}}, "/home/ann/.local/share/Fenmoor", "/tmp"},
        {{{"HOME", "/home/ann"}, {"XDG_DATA_HOME", "/srv/data"}, {"TMPDIR", "/var/tmp/ann"}},
         "/srv/data/Fenmoor", "/var/tmp/ann"},
        // A relative XDG value is not a valid setting and is ignored.
        {{{"HOME", "/home/ann"}, {"XDG_DATA_HOME", "data"}}, "/home/ann/.local/share/Fenmoor", "/tmp"},
    };
    for (const Case& c : cases)
    {
        const Environment environment = MakeEnvironment(c.environment);
        EXPECT_EQ(c.data, GetUserDataDirectory("Fenmoor", environment));
        EXPECT_EQ(c.temp, GetTempFolder(environment));
    }
}

TEST(PlatformFolders, HomeFallsBackToThePasswordEntry)
{
    // With an empty environment the home folder comes from the password entry and is absolute.
    const fs::path fromPasswd = GetHomeFolder(MakeEnvironment({}));
    EXPECT_TRUE(fromPasswd.is_absolute());
    // A relative HOME is passed over exactly as a missing one is, so both give the password
    // entry's folder.
    EXPECT_EQ(fromPasswd, GetHomeFolder(MakeEnvironment({{"HOME", "relative/home"}})));
}

TEST(PlatformFolders, UserDirsFileAssignments)
{
    const fs::path home = "/home/ann";
    struct Case
    {
        const char* text;
        std::optional<fs::path> expected;
    };
    // A $HOME/ prefix is expanded and an absolute path is kept. Escaped quotes lose their
    // backslashes, and surrounding spaces and a trailing comment are allowed. "$HOME/" gives the
    // home folder itself, and the last assignment of the key wins.
    const Case cases[] = {
        {"XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n", home / "Dokumente"},
        {"# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_DOCUMENTS_DIR=\"/data/docs\"\n",
         fs::path("/data/docs")},
        {"XDG_DOCUMENTS_DIR=\"$HOME/My \\\"Files\\\"\"", home / "My \"Files\""},
        {"  XDG_DOCUMENTS_DIR=\"$HOME/Papers\"  # moved\n", home / "Papers"},
        {"XDG_DOCUMENTS_DIR=\"$HOME/\"", home},
        {"XDG_DOCUMENTS_DIR=\"$HOME/a\"\nXDG_DOCUMENTS_DIR=\"$HOME/b\"\n", home / "b"},
        // Forms the file does not allow are ignored.
        {"XDG_DOCUMENTS_DIR=\"relative/docs\"", std::nullopt},
        {"XDG_DOCUMENTS_DIR=\"$HOMEWORK\"", std::nullopt},
        {"XDG_DOCUMENTS_DIR=$HOME/unquoted", std::nullopt},
        {"XDG_DOCUMENTS_DIR=\"$HOME/unterminated", std::nullopt},
        {"XDG_DOCUMENTS_DIR_OLD=\"$HOME/old\"", std::nullopt},
        {"# XDG_DOCUMENTS_DIR=\"$HOME/commented\"", std::nullopt},
        {"", std::nullopt},
    };
    // ParseXdgUserDir gives nullopt when the key is absent or its value is in a form the file does
    // not allow.
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, ParseXdgUserDir(c.text, "XDG_DOCUMENTS_DIR", home)) << c.text;
}

TEST(PlatformFolders, DocumentsFromUserDirsElseHomeDocuments)
{
    const fs::path home = FenmoorTest::MakeTempDir("home");
    const fs::path config = FenmoorTest::MakeTempDir("config");
    const Environment withConfig = MakeEnvironment({{"HOME", home.string()}, {"XDG_CONFIG_HOME", config.string()}});
    const Environment defaultConfig = MakeEnvironment({{"HOME", home.string()}});

    // Without any user-dirs.dirs the documents folder is HOME/Documents/<name>.
    EXPECT_EQ(home / "Documents" / "Fenmoor", GetUserDocumentsDirectory("Fenmoor", withConfig));

    // The file is read from XDG_CONFIG_HOME when that is set.
    FenmoorTest::WriteFile(config / "user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n");
    EXPECT_EQ(home / "Dokumente" / "Fenmoor", GetUserDocumentsDirectory("Fenmoor", withConfig));

    // Without XDG_CONFIG_HOME the file is looked for in ~/.config.
    EXPECT_EQ(home / "Documents" / "Fenmoor", GetUserDocumentsDirectory("Fenmoor", defaultConfig));
    fs::create_directories(home / ".config");
    // With no XDG_CONFIG_HOME, the file under HOME/.config is the one read.
    FenmoorTest::WriteFile(home / ".config" / "user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n");
    EXPECT_EQ(home / "Papers" / "Fenmoor", GetUserDocumentsDirectory("Fenmoor", defaultConfig));
}

// A user-dirs.dirs that is not a regular file, or longer than such a list
// ever is, is left unread with one line naming it: the default Documents
// folder is used, and nothing waits on a FIFO.
TEST(PlatformFolders, UserDirsThatIsNoFileOrTooLongIsNotReadWithOneLine)
{
    const fs::path home = FenmoorTest::MakeTempDir("home");
    const std::string line = "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n";
    std::string tooLong;
    // Grows by whole 36-byte lines until the text passes MaxUserDirsBytes: 1820 lines make 65520,
    // which is not more than 65536, so it stops at 1821 lines, 65556 bytes.
    while (tooLong.size() <= MaxUserDirsBytes)
        tooLong += line;
    // Kept outside the cases so the FIFO made in a lambda lives until its case's checks are done.
    std::optional<FenmoorTest::WatchedFifo> fifo;
    struct Case
    {
        const char* what;
        std::function<void(const fs::path& file)> make;
        std::string problem;
    };
    // The link is followed and reported as a character device, so /dev/zero, which never ends, is
    // never read.
    const Case cases[] = {
        {"a FIFO", [&](const fs::path& file) { fifo.emplace(file); }, " is not a regular file (a FIFO)"},
        {"a link to a device", [](const fs::path& file) { fs::create_symlink("/dev/zero", file); },
         " is not a regular file (a character device)"},
        {"too long", [&](const fs::path& file) { FenmoorTest::WriteFile(file, tooLong); },
         " holds " + std::to_string(tooLong.size()) + " bytes, more than the 65536 it may hold"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const fs::path config = FenmoorTest::MakeTempDir("config");
        const fs::path file = config / "user-dirs.dirs";
        c.make(file);
        FenmoorTest::LogCapture log;
        EXPECT_EQ(home / "Documents" / "Fenmoor",
                  GetUserDocumentsDirectory("Fenmoor", MakeEnvironment({{"HOME", home.string()},
                                                                        {"XDG_CONFIG_HOME", config.string()}})));
        // Exactly one entry, and it is a warning; the lookup still succeeds with the default
        // folder.
        ASSERT_EQ(1u, log.entries.size());
        EXPECT_EQ(ZLog::LOG_WARNING, log.entries[0].level);
        EXPECT_EQ("The desktop's list of user folders is not read: " + file.string() + c.problem +
                      ". The default folders are used.",
                  log.entries[0].message);
        if (fifo)
            EXPECT_FALSE(fifo->ReaderWaited());
        // Dropping the FIFO here stops the cases after it from checking a reader they never made.
        fifo.reset();
    }
}

TEST(PlatformFolders, CreatesMissingFoldersPrivately)
{
    const fs::path root = FenmoorTest::MakeTempDir("create");
    // The paths are set directly, so CreatePlatformFolders is tested without
    // PreparePlatformFolders.
    PlatformFolders folders;
    folders.data = root / "data" / "deep" / "Fenmoor";
    folders.documents = root / "docs" / "Fenmoor";

    CreatePlatformFolders(folders);
    // A second call on folders that already exist must not throw.
    CreatePlatformFolders(folders);  // existing folders are fine

    // Both the leaf and the intermediate folder it created get mode 0700.
    for (const fs::path& created : {folders.data, folders.data.parent_path(), folders.documents})
    {
        struct stat info{};
        ASSERT_EQ(0, stat(created.c_str(), &info)) << created;
        EXPECT_TRUE(S_ISDIR(info.st_mode));
        EXPECT_EQ(0700u, info.st_mode & 0777u) << created;
    }
}

TEST(PlatformFolders, NameTakenByAFileIsAnErrorNamingIt)
{
    const fs::path root = FenmoorTest::MakeTempDir("taken");
    // A regular file named data blocks the creation of data/Fenmoor below it.
    FenmoorTest::WriteFile(root / "data", "not a folder");
    PlatformFolders folders;
    folders.data = root / "data" / "Fenmoor";
    folders.documents = root / "docs" / "Fenmoor";
    try
    {
        CreatePlatformFolders(folders);
        FAIL() << "no error";
    }
    catch (const fs::filesystem_error& error)
    {
        // The filesystem_error must name the file in the way, not only the folder that was asked
        // for.
        EXPECT_NE(std::string::npos, std::string(error.what()).find((root / "data").string())) << error.what();
    }
    // The blocking file keeps its contents, and the documents folder is not created once the data
    // folder has failed.
    EXPECT_EQ("not a folder", FenmoorTest::ReadFile(root / "data"));
    EXPECT_FALSE(fs::exists(folders.documents));
}

TEST(PlatformFolders, FolderThatCannotBeMadeGivesOneLineNamingItAndTheReason)
{
    const fs::path root = FenmoorTest::MakeTempDir("prepare");
    FenmoorTest::WriteFile(root / "file", "not a folder");
    fs::create_directories(root / "home");
    struct Case
    {
        std::map<std::string, std::string> environment;
        std::string problem;
    };
    // The data folder below a file, the documents folder below a HOME that is a file, and a folder
    // below /proc. The last case checks only up to ": " because the reason given there can vary.
    const Case cases[] = {
        {{{"HOME", (root / "home").string()}, {"XDG_DATA_HOME", (root / "file" / "share").string()}},
         "Cannot create the data folder " + (root / "file" / "share" / "Fenmoor").string() + ": " +
             (root / "file").string() + ": Not a directory."},
        {{{"HOME", (root / "file").string()}, {"XDG_DATA_HOME", (root / "data").string()}},
         "Cannot create the documents folder " + (root / "file" / "Documents" / "Fenmoor").string() + ": " +
             (root / "file").string() + ": Not a directory."},
        // Not even root may create a folder below /proc.
        {{{"HOME", "/proc/fenmoor-home"}},
         "Cannot create the data folder /proc/fenmoor-home/.local/share/Fenmoor: /proc/fenmoor-home: "},
    };
    for (const Case& c : cases)
    {
        PlatformFolders folders;
        std::string problem;
        EXPECT_FALSE(PreparePlatformFolders("Fenmoor", folders, problem, MakeEnvironment(c.environment)));
        // rfind with position 0 returns 0 only when problem begins with the expected text.
        EXPECT_EQ(0u, problem.rfind(c.problem, 0)) << problem;
        // The problem must be a single line.
        EXPECT_EQ(std::string::npos, problem.find('\n'));
    }
    EXPECT_EQ("not a folder", FenmoorTest::ReadFile(root / "file"));

    PlatformFolders folders;
    std::string problem;
    // With a data folder and a home folder that both work, preparation succeeds and creates both
    // folders.
    ASSERT_TRUE(PreparePlatformFolders(
        "Fenmoor", folders, problem,
        MakeEnvironment({{"HOME", (root / "home").string()}, {"XDG_DATA_HOME", (root / "data").string()}})));
    EXPECT_TRUE(fs::is_directory(root / "data" / "Fenmoor"));
    EXPECT_TRUE(fs::is_directory(root / "home" / "Documents" / "Fenmoor"));
}
