// The string library: the first locale that has a table wins (its most
// specific name first), then "default" and "standard"; the first text of a
// key stays; keys are upper-cased; and the level's three accessors.
#include "FrameworkTestSupport.h"
#include "Framework/Runtime/LevelRuntime.h"
#include "Framework/Settings/StringLibrary.h"

#include <boost/format.hpp>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
    namespace DB = Fenmoor::DataBuilder;

    DB::ObjectRecord Table(uint64_t id, DB::Properties texts)
    {
        DB::ObjectRecord table;
        table.id = id;
        table.properties = std::move(texts);
        return table;
    }

    // Index 100; tables en_us 101, en 102, fr 103, pt 104, default 105,
    // standard 106.
    DB::ProjectRecord Project()
    {
        DB::ProjectRecord project;
        project.properties = {{"localizationIndex", "100"}};
        project.classes = {
            Table(100, {{"en_us", "101"},
                        {"en", "102"},
                        {"fr", "103"},
                        {"pt", "104"},
                        {"default", "105"},
                        {"standard", "106"},
                        {"xx", "999"}}),
            Table(101, {{"COLOR", "color"}}),
            Table(102, {{"COLOR", "colour"}, {"hello", "Hello"}, {"FORMAT", "%1% of %2%"}, {"BAD", "%1"}}),
            Table(103, {{"HELLO", "Bonjour"}, {"LANG_CODE", "fr-FR"}}),
            Table(104, {{"HELLO", "Ola"}}),
            Table(105, {{"HELLO", "default hello"}, {"ONLY_DEFAULT", "d"}, {"EMPTY", ""}}),
            Table(106, {{"ONLY_DEFAULT", "s"}, {"ONLY_STANDARD", "st"}}),
        };
        return project;
    }

    struct Case
    {
        std::vector<std::string> locales;
        std::string code;
        std::vector<std::pair<std::string, std::string>> lookups; // key, expected (default "?")
    };
}

TEST(StringLibraryTest, ChoosingALanguage)
{
    const auto project = FenmoorTest::ReadProject(Project());
    App::StringLibrary& library = *new App::StringLibrary(project.get());
    const std::vector<Case> cases = {
        {{"en_US", "fr"}, "en_us",
         {{"COLOR", "color"}, {"HELLO", "Hello"}, {"ONLY_DEFAULT", "d"}, {"ONLY_STANDARD", "st"}, {"hello", "?"}}},
        {{"en-GB"}, "en", {{"COLOR", "colour"}}},
        {{"pt-BR"}, "pt", {{"HELLO", "Ola"}}},
        {{"de_DE", "fr"}, "fr-FR", {{"HELLO", "Bonjour"}, {"COLOR", "?"}}},
        {{"de", "xx"}, "", {{"HELLO", "default hello"}, {"EMPTY", ""}}},
        {{}, "", {{"", ""}, {"MISSING", "?"}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.locales.empty() ? std::string("none") : c.locales[0]);
        library.ChooseLanguage(c.locales);
        EXPECT_EQ(library.GetLanguageCode(), c.code);
        for (const auto& lookup : c.lookups)
            EXPECT_EQ(library.Lookup(lookup.first, "?"), lookup.second) << lookup.first;
    }
}

TEST(StringLibraryTest, WithoutAnIndexEveryLookupGivesItsDefault)
{
    DB::ProjectRecord bare = Project();
    bare.properties.clear();
    const auto project = FenmoorTest::ReadProject(bare);
    App::StringLibrary& library = *new App::StringLibrary(project.get());
    library.ChooseLanguage({"en"});
    EXPECT_EQ(library.Lookup("HELLO", "fallback"), "fallback");
    EXPECT_EQ(library.GetLanguageCode(), "");
}

TEST(StringLibraryTest, TheLevelsAccessors)
{
    const auto project = FenmoorTest::ReadProject(Project());
    project->GetStringLibrary()->ChooseLanguage({"en"});
    App::LevelRuntime level(nullptr, project.get());
    EXPECT_EQ(level.GetLocalisedString("HELLO", "?"), "Hello");
    EXPECT_EQ(level.GetLocalisedString("NOPE", "?"), "?");
    EXPECT_EQ(level.GetLanguageCode(), "en");
    EXPECT_EQ((level.GetLocalisedFormat("FORMAT", "") % 3 % 5).str(), "3 of 5");
    // Too few and too many arguments do not throw.
    EXPECT_NO_THROW((level.GetLocalisedFormat("FORMAT", "") % 3).str());
    EXPECT_NO_THROW((level.GetLocalisedFormat("FORMAT", "") % 1 % 2 % 3).str());
    // A text that does not parse gives the empty formatter.
    EXPECT_EQ((level.GetLocalisedFormat("BAD", "") % 1).str(), "");

    App::LevelRuntime orphan(nullptr, nullptr);
    EXPECT_EQ(orphan.GetLocalisedString("HELLO", "?"), "?");
    EXPECT_EQ(orphan.GetLocalisedString("", "?"), "");
}
