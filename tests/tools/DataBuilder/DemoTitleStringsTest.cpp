// The title screen's texts as the project's string tables will hold them:
// the library keeps keys upper case and looks them up exactly, so a key in
// any other case, or given twice, would never show its words.
#include "DataBuilder/DemoTitle.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>

TEST(DemoTitleStringsTest, EachTextHasOneUpperCaseKeyAndWordsInEnglishAndGerman)
{
    namespace DB = Fenmoor::DataBuilder;
    const std::vector<DB::DemoString> strings = DB::DemoTitleStrings();
    ASSERT_FALSE(strings.empty());
    std::set<std::string> keys;
    for (const DB::DemoString& text : strings)
    {
        const std::string key = text.key;
        SCOPED_TRACE(key);
        ASSERT_FALSE(key.empty());
        for (const char c : key)
            EXPECT_TRUE(std::isupper(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c)) ||
                        c == '_')
                << "'" << c << "'";
        EXPECT_TRUE(keys.insert(key).second) << "given twice";
        EXPECT_STRNE(text.en, "");
        EXPECT_STRNE(text.de, "");
    }
    for (const char* key : {"PLAY", "HOW_TO_PLAY", "CREDITS", "BACK", "PREVIOUS", "NEXT"})
        EXPECT_EQ(keys.count(key), 1u) << key;
}
