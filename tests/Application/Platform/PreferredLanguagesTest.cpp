/*
 * Tests that locale names reduce to lowercase language codes, and that the preferred list is built
 * from the locale variables of an environment. The order checked is LC_ALL, LC_MESSAGES, then
 * LANG, with LANGUAGE's colon-separated list placed ahead of LANG. Duplicates are dropped and
 * names with no language, such as C and POSIX, are skipped. One test reads the real process
 * environment.
 */
#include "FakeEnvironment.h"
#include "Platform/PreferredLanguages.h"

#include <gtest/gtest.h>

using namespace Fenmoor::Platform;
using Languages = std::vector<std::string>;

TEST(PreferredLanguages, LanguageCodeOfLocaleNames)
{
    // The code is the leading letters before "_", "-", "." or "@", lowercased, so "EN_us" gives
    // "en". C, POSIX, digits, a leading underscore or a path give an empty code.
    const std::pair<const char*, const char*> cases[] = {
        {"de_DE.UTF-8", "de"},     {"de_AT.UTF-8@euro", "de"}, {"fr", "fr"},    {"pt_BR", "pt"},
        {"EN_us", "en"},           {"en-GB", "en"},            {"ast_ES", "ast"}, {"sr@latin", "sr"},
        {"C", ""},                 {"C.UTF-8", ""},            {"POSIX", ""},   {"", ""},
        {"english", ""},           {"e1_US", ""},              {"_US", ""},     {"/usr/share/x", ""},
    };
    for (const auto& [locale, code] : cases)
        EXPECT_EQ(code, GetLanguageCode(locale)) << locale;
}

TEST(PreferredLanguages, ListFollowsTheLocaleVariablesInPriorityOrder)
{
    struct Case
    {
        std::map<std::string, std::string> environment;
        Languages expected;
    };
    // The "::sv::" case shows that empty entries are skipped and that LANG's "sv" is not added
    // twice.
    const Case cases[] = {
        {{}, {}},
        {{{"LANG", "de_DE.UTF-8"}}, {"de"}},
        // A messages locale first, then the general one, as user and system language.
        {{{"LC_MESSAGES", "fr_FR.UTF-8"}, {"LANG", "de_DE.UTF-8"}}, {"fr", "de"}},
        {{{"LC_ALL", "es_ES"}, {"LC_MESSAGES", "fr_FR"}, {"LANG", "de_DE"}}, {"es", "fr", "de"}},
        {{{"LANGUAGE", "nl:en_GB:en"}, {"LANG", "de_DE.UTF-8"}}, {"nl", "en", "de"}},
        {{{"LANGUAGE", "::sv::"}, {"LANG", "sv_SE"}}, {"sv"}},
        // "C" and "POSIX" name no language; the next variable still counts.
        {{{"LC_ALL", "C"}, {"LANG", "it_IT.UTF-8"}}, {"it"}},
        {{{"LC_ALL", "POSIX"}, {"LC_MESSAGES", "C.UTF-8"}}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, GetPreferredLanguages(MakeEnvironment(c.environment)));
}

TEST(PreferredLanguages, ReadsTheProcessEnvironmentByDefault)
{
    // setenv and unsetenv change the process environment, which stays changed for later tests in
    // the same run.
    setenv("LANGUAGE", "fi", 1);
    setenv("LANG", "ja_JP.UTF-8", 1);
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    EXPECT_EQ((Languages{"fi", "ja"}), GetPreferredLanguages());
}
