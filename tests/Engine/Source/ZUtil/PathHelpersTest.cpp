/*
 * Tests path helpers. FileNameToUtf8 returns a path's last component as UTF-8, and ToShortPathUtf8
 * returns a UTF-8 path for a file that exists and an empty string otherwise. The second test makes
 * a real file with a non-ASCII name in a temporary folder from TestFolders.h.
 */
#include "ZUtil/PathHelpers.h"
#include "ZUtil/Utf8.h"

#include "TestFolders.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

TEST(PathHelpers, FileNameToUtf8GivesTheLastComponent)
{
    EXPECT_EQ(ZUtil::FileNameToUtf8(std::filesystem::path("/home/u/.local/share/Fenmoor/persistent-data.db")),
              "persistent-data.db");
    // The wide name goes through ToUtf8, so the expected bytes are its UTF-8 form.
    EXPECT_EQ(ZUtil::FileNameToUtf8(std::filesystem::path(ZUtil::ToUtf8(std::wstring(L"saves/caf\u00E9.db")))),
              "caf\xC3\xA9.db");
    EXPECT_EQ(ZUtil::FileNameToUtf8(std::filesystem::path("platform-data.db")), "platform-data.db");
}

TEST(PathHelpers, ShortPathIsTheUtf8PathOfAnExistingFileElseEmpty)
{
    const std::filesystem::path folder = FenmoorTest::MakeTempDir();
    const std::wstring name = L"m\u00FCsic \u266B.ogg";
    const std::wstring wide = ZUtil::FromUtf8(folder.native()) + L"/" + name;
    // The wide path and this UTF-8 string name the same file. The expected form is the folder's
    // native narrow path joined with a slash.
    const std::string expected = folder.native() + "/" + ZUtil::ToUtf8(name);

    // Before the file exists, the result is empty.
    EXPECT_EQ(ZUtil::ToShortPathUtf8(wide), "");
    FenmoorTest::WriteFile(expected, "data");

    const std::string shortPath = ZUtil::ToShortPathUtf8(wide);
    EXPECT_EQ(shortPath, expected);
    // A narrow-character file function opens it.
    FILE* file = std::fopen(shortPath.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    std::fclose(file);

    // The filesystem::path overload gives the same result as the wide string.
    EXPECT_EQ(ZUtil::ToShortPathUtf8(std::filesystem::path(expected)), expected);
    EXPECT_EQ(ZUtil::ToShortPathUtf8(std::wstring()), "");
}
