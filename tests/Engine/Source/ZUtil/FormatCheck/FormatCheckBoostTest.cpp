// The format check against Boost itself: a text the check lets through is
// one Boost formats, and a text it refuses is one on which Boost fails. This
// program is built with Boost's assertions live (its own build options), so
// that a form Boost asserts on in a debug build fails here too: a failed
// assertion throws BoostAssertion. Boost runs in child processes, so that a
// fault that is not an assertion ends only a child.
#include "BoostAssertionHandler.h"
#include "ZUtil/FormatCheck.h"

#include <boost/format.hpp>
#include <gtest/gtest.h>

#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>
#include <string>
#include <vector>

#ifdef NDEBUG
#error "Boost's assertions must be live in this program"
#endif

namespace
{
    // As the interface's labels feed their formats: the switch button's
    // three texts, the resolution button's two numbers.
    std::string FormatForLabels(const std::string& text)
    {
        boost::format texts(text);
        texts.exceptions(boost::io::no_error_bits);
        texts % std::string("42") % std::string("on") % "|009ddc|";
        boost::format numbers(text);
        numbers.exceptions(boost::io::no_error_bits);
        numbers % 1920 % 1080;
        numbers.str();
        return texts.str();
    }

    enum class Outcome
    {
        Formats,      // Boost reads and fills it
        NotAFormat,   // Boost refuses it as ill-formed (boost::io::format_error)
        Fails,        // anything else: another exception, an assertion
    };

    const char* Name(Outcome outcome)
    {
        return outcome == Outcome::Formats ? "formats" : outcome == Outcome::NotAFormat ? "not a format" : "fails";
    }

    // What Boost does with each text, in as few child processes as it
    // takes: a child goes through the texts, noting the one it is at in
    // memory it shares with this process, until one ends it; the next
    // child goes on after that one.
    std::vector<Outcome> BoostOutcomes(const std::vector<std::string>& texts)
    {
        struct Shared
        {
            std::size_t at;
            Outcome outcomes[1];
        };
        const std::size_t bytes = sizeof(Shared) + texts.size() * sizeof(Outcome);
        void* memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        if (memory == MAP_FAILED)
            throw std::runtime_error("no shared memory for the children");
        Shared* shared = static_cast<Shared*>(memory);
        std::size_t from = 0;
        while (from < texts.size())
        {
            shared->at = from;
            const pid_t child = fork();
            if (child == 0)
            {
                for (std::size_t i = from; i < texts.size(); ++i)
                {
                    shared->at = i;
                    Outcome outcome = Outcome::Formats;
                    try
                    {
                        FormatForLabels(texts[i]);
                    }
                    catch (const boost::io::format_error&)
                    {
                        outcome = Outcome::NotAFormat;
                    }
                    catch (...)
                    {
                        outcome = Outcome::Fails;
                    }
                    shared->outcomes[i] = outcome;
                }
                shared->at = texts.size();
                _exit(0);
            }
            int status = 0;
            waitpid(child, &status, 0);
            if (shared->at < texts.size())
                shared->outcomes[shared->at] = Outcome::Fails;
            from = shared->at + 1;
        }
        std::vector<Outcome> outcomes(shared->outcomes, shared->outcomes + texts.size());
        munmap(memory, bytes);
        return outcomes;
    }

    Outcome BoostOutcome(const std::string& text) { return BoostOutcomes({text}).front(); }

    // Every subset of the flags, each in the flags' order, the empty one
    // first.
    std::vector<std::string> FlagSets(const std::string& flags)
    {
        std::vector<std::string> sets;
        for (unsigned set = 0; set < (1u << flags.size()); ++set)
        {
            std::string chosen;
            for (std::size_t f = 0; f < flags.size(); ++f)
                if (set & (1u << f))
                    chosen += flags[f];
            sets.push_back(chosen);
        }
        return sets;
    }
}

TEST(FormatCheckBoostTest, TheCheckRefusesExactlyTheFormsBoostFailsOn)
{
    struct Case
    {
        const char* text;
        Outcome boost;
        const char* shown; // fed "42", "on", "|009ddc|", when Boost formats it
    };
    const std::vector<Case> cases = {
        // Precision 0 leaves a text argument out.
        {"%1$.0s%2% items", Outcome::Formats, "on items"},
        {"[%.0s]", Outcome::Formats, "[]"},
        {"[%_8.0s]", Outcome::Formats, "[        ]"},
        {"[% 8.0s]", Outcome::Formats, "[      42]"},
        {"[% _8.1s]", Outcome::Formats, "[        ]"},
        {"[%+ _8.0s]", Outcome::Formats, "[        ]"},
        {"[% 0_8.0s]", Outcome::Formats, "[00000000]"},
        {"[% _.0s]", Outcome::Formats, "[ 42]"},
        {"%-_5s", Outcome::Formats, "   42"},
        {"%-05s", Outcome::Formats, "42   "},
        {"%_05s", Outcome::Formats, "00042"},
        {"%1$s is %2$s", Outcome::Formats, "42 is on"},
        {"%|1$-6s|.", Outcome::Formats, "42    ."},
        // The space flag with internal padding, a width and a text cut to
        // nothing: Boost's second padding pass underflows.
        {"% _8.0s", Outcome::Fails, ""},
        {"%1$ _8.0s", Outcome::Fails, ""},
        {"[%-_ 1.0S]", Outcome::Fails, ""},
        {"[%=# _5.0s]", Outcome::Fails, ""},
        // Left alignment, zero padding and internal padding together: an
        // assertion of Boost's parser, whatever the conversion.
        {"%-_05s", Outcome::Fails, ""},
        {"%1$0-_d", Outcome::Fails, ""},
        {"[%_-0.2f]", Outcome::Fails, ""},
        // A '%' filling a tabulation is taken for a directive's start by
        // Boost's first count: followed by another '%', the pair reads as
        // an escape that hides the directive after it, and the list is one
        // too short. Anywhere else the fill is fine.
        {"%s%T%%s", Outcome::Fails, ""},
        {"%T%%d", Outcome::Fails, ""},
        {"[%|10T%|]", Outcome::Formats, "[%%%%%%%%%]"},
        {"%T%x", Outcome::Formats, "x"},
        {"%|T%|", Outcome::Formats, ""},
        {"[%1$_0T%]", Outcome::Formats, "[]"},
        {"%T%%%d", Outcome::Formats, "%d"},
        // "%n" prints nothing, and Boost reads the next directive into its
        // place without clearing it: the flags, width and precision of the
        // "%n" carry into the next directive.
        {"% n%_8.0s", Outcome::Fails, ""},
        {"%_8n% .0s", Outcome::Fails, ""},
        {"% _8n%.0s", Outcome::Fails, ""},
        {"%0n%-s", Outcome::Fails, ""},
        {"%_n%-0d", Outcome::Fails, ""},
        {"%|0n|%-d", Outcome::Fails, ""},
        {"[%n%s]", Outcome::Formats, "[42]"},
        {"[%-8n%s]", Outcome::Formats, "[42      ]"},
        {"[%08n%s]", Outcome::Formats, "[00000042]"},
        {"[% _8n%.1s]", Outcome::Formats, "[        ]"},
        {"[% n%s|%_8.0s]", Outcome::Formats, "[ 42|        ]"},
        // Ill-formed texts are Boost's own refusal, not the check's.
        {"%1$s %s", Outcome::NotAFormat, ""},
        {"%T", Outcome::NotAFormat, ""},
        {"%", Outcome::NotAFormat, ""},
        {"%1$*2$s", Outcome::NotAFormat, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        const Outcome boost = BoostOutcome(c.text);
        EXPECT_EQ(Name(boost), Name(c.boost)) << "what Boost does";
        const bool refused = !ZUtil::CheckFormatText(c.text).empty();
        EXPECT_EQ(refused, boost == Outcome::Fails) << "the check and Boost agree";
        if (boost == Outcome::Formats)
            EXPECT_EQ(FormatForLabels(c.text), c.shown);
    }
}

// Every combination of flags, widths, precisions and conversions of one
// directive, plain and numbered: what the check lets through, Boost formats
// (an assertion would end this program); what it refuses for the space flag
// throws in Boost.
TEST(FormatCheckBoostTest, EveryDirectiveTheCheckLetsThroughFormats)
{
    const char* const widths[] = {"", "1", "8"};
    const char* const precisions[] = {"", ".", ".0", ".2"};
    const char* const conversions[] = {"s", "S", "d", "c", "x", "f", "b", "T-"};
    int accepted = 0;
    for (const std::string& chosen : FlagSets("-_ 0+=#'"))
    {
        for (const char* width : widths)
            for (const char* precision : precisions)
                for (const char* conversion : conversions)
                    for (const char* number : {"", "2$"})
                    {
                        const std::string text =
                            std::string("[%") + number + chosen + width + precision + conversion + "]";
                        const std::string refusal = ZUtil::CheckFormatText(text);
                        if (refusal.empty())
                        {
                            ++accepted;
                            try
                            {
                                FormatForLabels(text);
                            }
                            catch (const boost::io::format_error&)
                            {
                            }
                            catch (const std::exception& e)
                            {
                                ADD_FAILURE() << text << " passes the check but Boost throws: " << e.what();
                            }
                        }
                        else if (refusal.find("space flag") != std::string::npos)
                            EXPECT_THROW(FormatForLabels(text), std::length_error) << text;
                    }
    }
    EXPECT_GT(accepted, 0);
}

// "%n" prints nothing, but its flags, width and precision carry into the
// directive after it. Every combination of the flags that decide padding,
// widths and precisions on a "%n" and on a text or number directive after
// it, plain and numbered: the check refuses exactly the texts Boost fails
// on.
TEST(FormatCheckBoostTest, TheCheckAgreesWithBoostOnEveryDirectiveAfterAnN)
{
    const std::vector<std::string> chosen = FlagSets("-_ 0+");
    std::vector<std::string> texts;
    for (const std::string& first : chosen)
        for (const char* firstWidth : {"", "8"})
            for (const char* firstPrecision : {"", ".0"})
                for (const std::string& second : chosen)
                    for (const char* width : {"", "8"})
                        for (const char* precision : {"", ".0", ".1"})
                            for (const char* conversion : {"s", "d"})
                                texts.push_back("[%" + first + firstWidth + firstPrecision + "n%" +
                                                (second.size() % 2 ? "1$" : "") + second + width + precision +
                                                conversion + "]");
    const std::vector<Outcome> outcomes = BoostOutcomes(texts);
    int refused = 0, failures = 0;
    for (std::size_t i = 0; i < texts.size(); ++i)
    {
        const bool refuses = !ZUtil::CheckFormatText(texts[i]).empty();
        refused += refuses;
        if (refuses != (outcomes[i] == Outcome::Fails) && ++failures <= 20)
            ADD_FAILURE() << texts[i] << ": Boost " << Name(outcomes[i]) << ", the check "
                          << (refuses ? "refuses it" : "lets it through");
    }
    EXPECT_EQ(failures, 0) << "of " << texts.size();
    EXPECT_GT(refused, 0);
    EXPECT_LT(refused, static_cast<int>(texts.size()));
}
