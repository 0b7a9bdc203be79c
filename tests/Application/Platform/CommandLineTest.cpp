/*
 * Tests the launch command-line parser. MatchOption decides whether a word names an option, the
 * Parse*Argument helpers convert the word after it, and ParseCommandLine runs both over a word
 * list, starting from the defaults it is given. ParseCommandLine returns the options together with
 * a list of problems, and each problem is also logged. Defaults and Parse give every test the same
 * starting point: a 1024 by 768 window that is not fullscreen, with English as the only language.
 */
#include "LogCapture.h"
#include "Platform/CommandLine.h"
#include "Platform/OptionArguments.h"

#include <gtest/gtest.h>

using namespace Fenmoor::Platform;
using Words = std::vector<std::string>;

namespace
{
    // Fields not set here keep LaunchOptions' own values. BadValuesChangeNothingAndAreReported
    // compares against a fresh call, so every call must return the same options.
    LaunchOptions Defaults()
    {
        LaunchOptions defaults;
        defaults.window.width = 1024;
        defaults.window.height = 768;
        defaults.window.fullscreen = false;
        defaults.languages = {"en"};
        return defaults;
    }

    // Drops the problem list; tests that count problems call ParseCommandLine directly.
    LaunchOptions Parse(const Words& words)
    {
        return ParseCommandLine(words, Defaults()).options;
    }
}

TEST(CommandLine, OptionMatching)
{
    struct Case
    {
        std::string word;
        bool matchesWidth;
    };
    // One or two dashes or a slash, in any letter case, followed by exactly the whole name, match.
    // Three dashes, a double slash, extra or missing letters, and bare or empty words do not. "-w"
    // and "/w" fail here because the short letters given are empty.
    const Case cases[] = {
        {"-width", true}, {"--width", true}, {"/width", true}, {"-WIDTH", true}, {"--Width", true},
        {"width", false}, {"---width", false}, {"//width", false}, {"-widths", false}, {"-wid", false},
        {"-w", false},    {"/w", false},       {"-", false},        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.matchesWidth, MatchOption(0, {c.word}, "", "width")) << c.word;

    // Two-character words match short letters only, never a long name.
    EXPECT_TRUE(MatchOption(0, {"-W"}, "w", "width"));
    // The third argument lists the short letters, and "/w" matches because 'w' is one of "xw".
    EXPECT_TRUE(MatchOption(0, {"/w"}, "xw", "width"));
    EXPECT_FALSE(MatchOption(0, {"-x"}, "", "x"));
    EXPECT_FALSE(MatchOption(1, {"-width"}, "", "width"));  // past the end
}

TEST(CommandLine, ArgumentConversions)
{
    // "12abc" reads as 12 from its leading digits. "-3" fails as unsigned, "x" and "" fail, and
    // 4294967296 is one more than the largest 32-bit unsigned value.
    const Words words = {"12abc", "-3", "x", "", "4294967296", "2"};
    unsigned int number = 99;
    EXPECT_TRUE(ParseUnsignedArgument(0, words, number));
    EXPECT_EQ(12u, number);
    // Indexes 6 and 100 are past the end. Every failure leaves the earlier 12 untouched.
    for (std::size_t index : {1, 2, 3, 4, 6, 100})
    {
        EXPECT_FALSE(ParseUnsignedArgument(index, words, number)) << index;
        EXPECT_EQ(12u, number);
    }
    int signedNumber = 0;
    EXPECT_TRUE(ParseIntArgument(1, words, signedNumber));
    EXPECT_EQ(-3, signedNumber);
    bool truth = false;
    EXPECT_TRUE(ParseBoolArgument(5, words, truth));
    EXPECT_TRUE(truth);
    std::string text = "kept";
    // An empty word is accepted as a string here, yet "-language" with an empty value is reported
    // as a problem below.
    EXPECT_TRUE(ParseStringArgument(3, words, text));
    EXPECT_EQ("", text);
    EXPECT_FALSE(ParseStringArgument(6, words, text));
}

TEST(CommandLine, EachOptionSetsItsValue)
{
    // Prefix forms and letter case are mixed freely. Truth values are numbers, and "-1" still sets
    // tablet. No language option is given, so "en" stays.
    const LaunchOptions options = Parse({"-width", "1280", "--HEIGHT", "720", "/aalevel", "8", "-fullscreen", "1",
                                         "-windowborder", "0", "-vsync", "0", "-smoothfps", "30", "-fulldump", "1",
                                         "-tablet", "-1"});
    EXPECT_EQ(1280u, options.window.width);
    EXPECT_EQ(720u, options.window.height);
    EXPECT_EQ(8u, options.window.aaLevel);
    EXPECT_TRUE(options.window.fullscreen);
    EXPECT_FALSE(options.window.border);
    EXPECT_FALSE(options.window.vsync);
    EXPECT_EQ(30, options.smoothFps);
    EXPECT_TRUE(options.fullDump);
    EXPECT_TRUE(options.tablet);
    EXPECT_EQ(Words{"en"}, options.languages);
}

TEST(CommandLine, BadValuesChangeNothingAndAreReported)
{
    struct Case
    {
        Words words;
        std::size_t problems;
    };
    // Each case must leave the window and languages at their defaults. Each reported problem is
    // logged at level 2 with the same text and names the option word.
    const Case cases[] = {
        {{}, 0},
        {{"-width", "wide"}, 1},
        {{"-width", "-5"}, 1},            // "-5" is the value, not an unknown option
        {{"-width", "99999999999"}, 1},  // does not fit
        {{"-fullscreen", "true"}, 1},     // truth values are numbers
        {{"-vsync"}, 1},                  // no value
        {{"-language", ""}, 1},
        {{"-w", "1280"}, 1},              // no short forms
        {{"--frobnicate"}, 1},
        {{"game.pgame", "/tmp/x"}, 0},    // stray words that are not options are ignored quietly
    };
    for (const Case& c : cases)
    {
        FenmoorTest::LogCapture log;
        const CommandLineResult result = ParseCommandLine(c.words, Defaults());
        EXPECT_EQ(Defaults().window, result.options.window);
        EXPECT_EQ(Defaults().languages, result.options.languages);
        EXPECT_EQ(c.problems, result.problems.size()) << (c.words.empty() ? "" : c.words[0]);
        ASSERT_EQ(c.problems, log.entries.size());
        for (std::size_t i = 0; i < c.problems; ++i)
        {
            EXPECT_EQ(2, log.entries[i].level);
            EXPECT_EQ(result.problems[i], log.entries[i].message);
            EXPECT_NE(std::string::npos, log.entries[i].message.find(c.words[0])) << "names the option";
        }
    }
}

TEST(CommandLine, ValuesAreStillExaminedAsOptions)
{
    // The word after an option is its value and is then tested as an option
    // itself: "-width -height 600" fails the width and sets the height.
    LaunchOptions options = Parse({"-width", "-height", "600"});
    EXPECT_EQ(1024u, options.window.width);
    EXPECT_EQ(600u, options.window.height);

    // An option at the very end has no value.
    options = Parse({"-height", "600", "-width"});
    EXPECT_EQ(1024u, options.window.width);
    EXPECT_EQ(600u, options.window.height);
}

// Both repeats keep the later value, so 640 beats 800. Each language goes in front, so de then fr
// gives fr, de, en.
TEST(CommandLine, LastRepeatWinsAndLanguagesStackInFront)
{
    const LaunchOptions options = Parse({"-width", "800", "-width", "640", "-lang", "de", "-language", "fr"});
    EXPECT_EQ(640u, options.window.width);
    EXPECT_EQ((Words{"fr", "de", "en"}), options.languages);
}

TEST(CommandLine, SmoothingWindowIsClamped)
{
    // Values below 1 become 1 and values above 600 become 600: "-40" gives 1 and "5000" gives 600.
    // An unreadable or missing value keeps the default of 20.
    const std::pair<Words, int32_t> cases[] = {
        {{"-smoothfps", "0"}, 1},    {{"-smoothfps", "-40"}, 1},   {{"-smoothfps", "1"}, 1},
        {{"-smoothfps", "599"}, 599}, {{"-smoothfps", "600"}, 600}, {{"-smoothfps", "5000"}, 600},
        {{"-smoothfps", "x"}, 20},   {{"-smoothfps"}, 20},
    };
    for (const auto& [words, expected] : cases)
        EXPECT_EQ(expected, Parse(words).smoothFps) << words.back();

    // The clamp also applies to a value that came from elsewhere.
    LaunchOptions defaults = Defaults();
    defaults.smoothFps = 9000;
    // The bad "x" leaves 9000 in place, and the clamp then brings it down to 600.
    EXPECT_EQ(600, ParseCommandLine({"-smoothfps", "x"}, defaults).options.smoothFps);
}
