// The string library: the first locale that has a table wins (its most
// specific name first), then "default" and "standard"; the first text of a
// key stays; keys are upper-cased; and the level's three accessors.
#include "FrameworkTestSupport.h"
#include "LogCapture.h"
#include "ZUtil/FormatCheck.h"
#include "Framework/Runtime/LevelRuntime.h"
#include "Framework/Settings/StringLibrary.h"

#include <boost/format.hpp>
#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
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
    EXPECT_EQ(level.GetFormattedText("FORMAT", "", 3, 5), "3 of 5");
    // Too few and too many arguments do not throw.
    EXPECT_EQ(level.GetFormattedText("FORMAT", "", 3), "3 of ");
    EXPECT_EQ(level.GetFormattedText("FORMAT", "", 1, 2, 3), "1 of 2");
    // A text that does not parse gives the empty label.
    EXPECT_EQ(level.GetFormattedText("BAD", "", 1), "");

    App::LevelRuntime orphan(nullptr, nullptr);
    EXPECT_EQ(orphan.GetLocalisedString("HELLO", "?"), "?");
    EXPECT_EQ(orphan.GetLocalisedString("", "?"), "");
}

TEST(StringLibraryTest, AFormatThatCannotBeShownIsRefusedOnceAsTheEmptyFormat)
{
    struct FormatCase
    {
        const char* text;
        const char* shown; // fed "a" and 42
        bool refused;
    };
    const std::vector<FormatCase> cases = {
        {"%1% and %2%", "a and 42", false},
        {"%1$s", "a", false},
        {"%2$5d", "   42", false},
        {"100%% %1%", "100% a", false},
        {"%s, %d", "a, 42", false},
        {"%|2$-4d|.", "42  .", false},
        {"%1$.1s%2$x", "a2a", false},
        {"%64%", "", false},
        {"%1$1000000000s", "", true},
        {"%1$-2147483648s", "", true},
        {"%99999999999%", "", true},
        {"%65%", "", true},
        {"%1$257s", "", true},
        {"%-257s", "", true},
        {"%.257f", "", true},
        {"%|1$257s|", "", true},
        {"%1000000T.", "", true},
        // Directives without end: a label needs a few.
        {"", "", false}, // filled in below with 64 directives
        {"", "", true},  // and with 65
        // Forms on which Boost itself fails: a tabulation filled with '%'
        // (its parser reads past its list), a text cut to nothing with a
        // width, the space flag and internal padding (its padding throws),
        // '-', '_' and '0' together (its parser asserts).
        {"%s%T%%s", "", true},
        {"% _8.0s", "", true},
        {"%1$ _8.0s", "", true},
        {"%-_05s", "", true},
        // "%n" prints nothing and hands its flags and width on: the same
        // forms through it.
        {"% n%_8.0s", "", true},
        {"%_8n% .0s", "", true},
        {"%0n%-s", "", true},
        {"[%n%s]", "[a]", false},
        // Precision 0 leaves a text argument out: translators use it.
        {"%1$.0s%2% items", "42 items", false},
        {"[%.0s]", "[]", false},
        {"[%_8.0s]", "[        ]", false},
        {"[%+ _8.0s]", "[        ]", false},
        {"%-_5s", "    a", false},
        {"%2$.0f", "42", false},
        // Texts Boost does not read as formats.
        {"%1$s %s", "", true},
        {"%T", "", true},
        {"%", "", true},
        {"%|", "", true},
        {"%1$", "", true},
        {"%1$*2$s", "", true},
        {"%0%", "", true},
        // Leading zeros of a width are flags: no large number.
        {"%1$0000000000000000000000000000000000002s", "0a", false},
    };
    std::string most, tooMany;
    for (int i = 0; i < 64; ++i)
        most += "%1$.0s";
    tooMany = most + "%1%";
    DB::ProjectRecord record = Project();
    DB::Properties formats;
    for (std::size_t i = 0; i < cases.size(); ++i)
    {
        std::string text = cases[i].text;
        if (text.empty())
            text = cases[i].refused ? tooMany : most;
        formats.push_back({"FORMAT_" + std::to_string(i), text});
    }
    record.classes.push_back(Table(107, formats));
    record.classes.front().properties.push_back({"en_gb", "107"});
    const auto project = FenmoorTest::ReadProject(record);
    project->GetStringLibrary()->ChooseLanguage({"en_GB"});
    App::LevelRuntime level(nullptr, project.get());
    FenmoorTest::LogCapture log;
    for (std::size_t i = 0; i < cases.size(); ++i)
    {
        const std::string key = "FORMAT_" + std::to_string(i);
        SCOPED_TRACE(formats[i].value.substr(0, 40));
        for (int call = 0; call < 2; ++call)
            EXPECT_EQ(level.GetFormattedText(key, "???", "a", 42), cases[i].shown);
        int warnings = 0;
        for (const ZLog::LogEntry& entry : log.entries)
            warnings += entry.level == ZLog::LOG_WARNING && entry.message.find("\"" + key + "\"") != std::string::npos;
        EXPECT_EQ(warnings, cases[i].refused ? 1 : 0) << "one line naming the key, not one per call";
    }
}

// Every directive is within its limits, but a long argument fed to many of
// them is not: what a label shows is cut, at a character, with one line.
TEST(StringLibraryTest, AFormattedTextIsCutAtItsLimitWithOneLine)
{
    std::string many;
    for (int i = 0; i < 64; ++i)
        many += "%1%";
    DB::ProjectRecord record = Project();
    record.classes.push_back(Table(107, {{"MANY", many}, {"FEW", "%1% and %2%"}}));
    record.classes.front().properties.push_back({"en_gb", "107"});
    const auto project = FenmoorTest::ReadProject(record);
    project->GetStringLibrary()->ChooseLanguage({"en_GB"});
    App::LevelRuntime level(nullptr, project.get());
    FenmoorTest::LogCapture log;
    // 64 x 101 bytes, two-byte characters after one byte: the limit of
    // 4096 bytes falls inside one (40 x 101 + 56), which is left out whole.
    std::string argument = "x";
    for (int i = 0; i < 50; ++i)
        argument += "\xc3\xa9";
    for (int call = 0; call < 2; ++call)
    {
        const std::string shown = level.GetFormattedText("MANY", "???", argument);
        EXPECT_EQ(shown.size(), ZUtil::MaxFormattedLength - 1);
        EXPECT_EQ(shown.substr(shown.size() - 2), "\xc3\xa9") << "cut between characters";
    }
    EXPECT_EQ(level.GetFormattedText("FEW", "???", argument, 2),
              argument + " and 2");
    EXPECT_EQ(log.Count(ZLog::LOG_WARNING), 1);
    EXPECT_TRUE(log.Contains(ZLog::LOG_WARNING, "\"MANY\""));
}

namespace
{
    // An argument whose text cannot be made: it throws from within Boost's
    // feeding, as Boost itself throws on a form no check foresaw.
    struct Unprintable
    {
    };
    std::ostream& operator<<(std::ostream&, const Unprintable&) { throw std::length_error("basic_string::append"); }
}

// Whatever Boost throws while a label is fed and made costs that label only:
// it shows empty, with one line naming the key and the cause, at every
// call; the next label is made as usual.
TEST(StringLibraryTest, ALabelBoostFailsToMakeShowsEmptyWithOneLine)
{
    const auto project = FenmoorTest::ReadProject(Project());
    project->GetStringLibrary()->ChooseLanguage({"en"});
    App::LevelRuntime level(nullptr, project.get());
    FenmoorTest::LogCapture log;
    for (int call = 0; call < 2; ++call)
    {
        std::string shown = "?";
        EXPECT_NO_THROW(shown = level.GetFormattedText("FORMAT", "???", 3, Unprintable()));
        EXPECT_EQ(shown, "");
        EXPECT_EQ(level.GetFormattedText("FORMAT", "???", 3, 5), "3 of 5");
    }
    EXPECT_EQ(log.Count(ZLog::LOG_WARNING), 1);
    EXPECT_TRUE(log.Contains(ZLog::LOG_WARNING, "\"FORMAT\" cannot be formatted (basic_string::append)"));

    // Without a project the default is made the same way, and says nothing.
    App::LevelRuntime orphan(nullptr, nullptr);
    EXPECT_EQ(orphan.GetFormattedText("FORMAT", "%1% of %2%", 3, Unprintable()), "");
    EXPECT_EQ(orphan.GetFormattedText("FORMAT", "%1% of %2%", 3, 5), "3 of 5");
}

TEST(StringLibraryTest, AShownKeyTheTableLacksIsLoggedOnceForTheProject)
{
    const auto project = FenmoorTest::ReadProject(Project());
    project->GetStringLibrary()->ChooseLanguage({"en"});
    FenmoorTest::LogCapture log;
    for (int n = 0; n < 2; ++n)
    {
        // Each level asks again, as every text object of each level does.
        App::LevelRuntime level(nullptr, project.get());
        EXPECT_EQ(level.GetLocalisedText("NO_SUCH_TEXT", "???"), "???");
        EXPECT_EQ(level.GetLocalisedText("NO_SUCH_TEXT", "???"), "???");
        EXPECT_EQ(level.GetFormattedText("NO_SUCH_FORMAT", "???", 1), "???");
        EXPECT_EQ(level.GetLocalisedText("HELLO", "???"), "Hello");
        // Lookups that expect misses (font tables, locale conditions) stay quiet.
        EXPECT_EQ(level.GetLocalisedString("ARIAL_24", ""), "");
    }
    EXPECT_EQ(log.Count(ZLog::LOG_WARNING), 2);
    EXPECT_TRUE(log.Contains(ZLog::LOG_WARNING, "\"NO_SUCH_TEXT\""));
    EXPECT_TRUE(log.Contains(ZLog::LOG_WARNING, "\"NO_SUCH_FORMAT\""));

    // Without a string table at all there is nothing to name.
    DB::ProjectRecord bare = Project();
    bare.properties.clear();
    const auto plain = FenmoorTest::ReadProject(bare);
    App::LevelRuntime level(nullptr, plain.get());
    EXPECT_EQ(level.GetLocalisedText("NO_SUCH_TEXT", "???"), "???");
    EXPECT_EQ(log.Count(ZLog::LOG_WARNING), 2);
}

TEST(StringLibraryTest, AnIndexOrIndexEntryNamingNoClassIsLoggedOnce)
{
    // The index's entry "xx" names 999, which is no class; its "name" is
    // no language entry.
    {
        DB::ProjectRecord record = Project();
        record.classes.front().properties.push_back({"name", "Strings"});
        FenmoorTest::LogCapture log;
        const auto project = FenmoorTest::ReadProject(record);
        for (const char* locale : {"en", "xx", "fr", "xx"})
            project->GetStringLibrary()->ChooseLanguage({locale});
        EXPECT_EQ(log.Count(ZLog::LOG_WARNING), 1);
        EXPECT_TRUE(log.Contains(ZLog::LOG_WARNING, "\"xx\" as \"999\""));
    }
    // The project's index names no class: an unknown id, or text.
    for (const char* index : {"12345", "abc"})
    {
        SCOPED_TRACE(index);
        DB::ProjectRecord record = Project();
        record.properties = {{"localizationIndex", index}};
        FenmoorTest::LogCapture log;
        const auto project = FenmoorTest::ReadProject(record);
        project->GetStringLibrary()->ChooseLanguage({"en"});
        App::LevelRuntime level(nullptr, project.get());
        EXPECT_EQ(level.GetLocalisedText("HELLO", "???"), "???");
        EXPECT_EQ(log.Count(ZLog::LOG_WARNING), 1) << "the index, not each key";
        EXPECT_TRUE(log.Contains(ZLog::LOG_WARNING, "\"localizationIndex\" as \"" + std::string(index) + "\""));
    }
}
