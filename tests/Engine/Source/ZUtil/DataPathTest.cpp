/*
 * Checks that a data name joins under its folder only when it is a plain relative path. A refused
 * name is reported two ways: CheckDataName returns the reason as text, and ResolveDataName throws
 * InvalidDataException naming the folder.
 */
#include "ZUtil/DataPath.h"
#include "ZUtil/Exceptions.h"
#include <gtest/gtest.h>

namespace
{
    TEST(DataPathTest, NamesJoinUnderTheirFolder)
    {
        const std::filesystem::path folder = "/game/Media/Anims";
        EXPECT_EQ(ZUtil::ResolveDataName(folder, "hero.anim"), "/game/Media/Anims/hero.anim");
        EXPECT_EQ(ZUtil::ResolveDataName(folder, "sub/dir/hero.anim"), "/game/Media/Anims/sub/dir/hero.anim");
        // Dots inside a component are not a parent step: "a..b" and "..c" pass through unchanged.
        EXPECT_EQ(ZUtil::ResolveDataName(folder, "a..b/..c"), "/game/Media/Anims/a..b/..c");
        EXPECT_EQ(ZUtil::ResolveDataName(folder, "with space.bin"), "/game/Media/Anims/with space.bin");
    }

    TEST(DataPathTest, RefusedNamesNameTheReason)
    {
        // Each case pairs a name with a word its refusal text must contain. "a/.." is refused even
        // though it stays inside the folder, so any ".." component counts, not only one that
        // climbs out.
        const struct
        {
            // A std::string rather than a char pointer, so the NUL case keeps all three bytes
            // instead of ending at the first.
            std::string name;
            const char* reason;
        } cases[] = {
            {"", "empty"},
            {"/etc/passwd", "absolute"},
            {"..", ".."},
            {"../project.pgame", ".."},
            {"Levels/../../x", ".."},
            {"a/..", ".."},
            {"a\\b", "backslash"},
            {std::string("a\0b", 3), "NUL"},
        };
        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.name);
            EXPECT_NE(ZUtil::CheckDataName(c.name).find(c.reason), std::string::npos);
            try
            {
                ZUtil::ResolveDataName("/game/Media/Levels", c.name);
                ADD_FAILURE() << "accepted";
            }
            catch (const ZUtil::InvalidDataException& e)
            {
                // The thrown message must carry the folder, so a warning shows where the name was
                // looked up.
                EXPECT_NE(std::string(e.what()).find("Media/Levels"), std::string::npos) << e.what();
            }
        }
    }

    // A refused name is quoted in the refusal as every warning quotes data.
    TEST(DataPathTest, ARefusedNameIsQuotedEscaped)
    {
        try
        {
            ZUtil::ResolveDataName("/game/Media/Levels", "/x\ny");
            ADD_FAILURE() << "accepted";
        }
        catch (const ZUtil::InvalidDataException& e)
        {
            // The newline in the name appears as \x0a inside double quotes, so a refused name
            // cannot break a log line in two.
            EXPECT_NE(std::string(e.what()).find("\"/x\\x0ay\""), std::string::npos) << e.what();
        }
    }
}
