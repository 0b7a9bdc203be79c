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
        EXPECT_EQ(ZUtil::ResolveDataName(folder, "a..b/..c"), "/game/Media/Anims/a..b/..c");
        EXPECT_EQ(ZUtil::ResolveDataName(folder, "with space.bin"), "/game/Media/Anims/with space.bin");
    }

    TEST(DataPathTest, RefusedNamesNameTheReason)
    {
        const struct
        {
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
                EXPECT_NE(std::string(e.what()).find("Media/Levels"), std::string::npos) << e.what();
            }
        }
    }

    // Names from data go into log lines escaped and cut: control bytes, DEL
    // and bytes that are no UTF-8 as \xNN, at most 200 bytes, whole
    // characters only.
    TEST(DataPathTest, NamesAreShownEscapedAndCut)
    {
        const std::string euro = "\xe2\x82\xac";
        const struct
        {
            std::string name;
            std::string shown;
        } cases[] = {
            {"InputHelper", "InputHelper"},
            {"Inp\xfftHelper", "Inp\\xfftHelper"},
            {"a\nb\x7f", "a\\x0ab\\x7f"},
            {"caf\xc3\xa9 " + euro, "caf\xc3\xa9 " + euro},
            {"\xc3", "\\xc3"},                     // a sequence cut short
            {"\xc0\xaf", "\\xc0\\xaf"},            // an overlong form
            {"\xed\xa0\x80", "\\xed\\xa0\\x80"},   // a surrogate
            {std::string(200, 'x'), std::string(200, 'x')},
            {std::string(6000, 'x'), std::string(200, 'x') + "..."},
            {std::string(199, 'x') + euro, std::string(199, 'x') + "..."},
        };
        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.shown);
            EXPECT_EQ(ZUtil::ShowDataName(c.name), c.shown);
        }
        try
        {
            ZUtil::ResolveDataName("/game/Media/Levels", "/x\ny");
            ADD_FAILURE() << "accepted";
        }
        catch (const ZUtil::InvalidDataException& e)
        {
            EXPECT_NE(std::string(e.what()).find("\"/x\\x0ay\""), std::string::npos) << e.what();
        }
    }
}
