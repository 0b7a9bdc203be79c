/*
 * Turns the words after the program's name into launch options laid over the given defaults.
 * ParseCommandLine walks every word once and hands it to Parser::Visit. Visit matches the word
 * against the option names and, for a known one, reads the following word through Value, SmoothFps
 * or Language. Each rejected word becomes a sentence in the parser's problem list and a logged
 * warning. Settings change only through values that convert, so a later repeat of an option
 * overrides an earlier one.
 */
#include "Platform/CommandLine.h"
#include "Platform/OptionArguments.h"
#include "ZLog/Log.h"


namespace Fenmoor::Platform
{
    namespace
    {
        // Holds the state of one parse; arguments is a reference, so a Parser must not outlive the
        // vector it was built from.
        struct Parser
        {
            const std::vector<std::string>& arguments;
            LaunchOptions options;
            std::vector<std::string> problems;

            // Each problem is both returned to the caller and logged as a warning, in the order
            // the words are met.
            void Problem(const std::string& text)
            {
                problems.push_back(text);
                ZLog::Log::GetInstance()->Write(ZLog::LOG_WARNING, "Options", text);
            }

            // Reads the value after the option at index through parse; says
            // what was wrong when it cannot.
            template <class T>
            void Value(std::size_t index, T& setting, const char* kind,
                       bool (*parse)(std::size_t, const std::vector<std::string>&, T&))
            {
                // Example: for {"-width"} the index is 0, and 0 + 1 is not below the size 1, so
                // there is no value and the setting keeps what defaults gave it.
                if (index + 1 >= arguments.size())
                    Problem("Option \"" + arguments[index] + "\" has no value and is ignored.");
                else if (!parse(index + 1, arguments, setting))
                    Problem("Option \"" + arguments[index] + "\" needs " + kind + ", not \"" + arguments[index + 1] +
                            "\"; the setting is unchanged.");
            }

            // The empty string and the bare name are handed to MatchOption, which decides which
            // spellings of the word count as that option.
            bool Is(std::size_t index, const char* name) { return MatchOption(index, arguments, "", name); }

            // Whether the word at index names one of the options.
            bool Visit(std::size_t index)
            {
                const char* const Unsigned = "an unsigned whole number";
                const char* const Truth = "a number (0 off, any other on)";
                WindowSettings& window = options.window;
                if (Is(index, "width"))
                    Value(index, window.width, Unsigned, ParseUnsignedArgument);
                else if (Is(index, "height"))
                    Value(index, window.height, Unsigned, ParseUnsignedArgument);
                else if (Is(index, "aalevel"))
                    Value(index, window.aaLevel, Unsigned, ParseUnsignedArgument);
                else if (Is(index, "fullscreen"))
                    Value(index, window.fullscreen, Truth, ParseBoolArgument);
                else if (Is(index, "windowborder"))
                    Value(index, window.border, Truth, ParseBoolArgument);
                else if (Is(index, "vsync"))
                    Value(index, window.vsync, Truth, ParseBoolArgument);
                else if (Is(index, "fulldump"))
                    Value(index, options.fullDump, Truth, ParseBoolArgument);
                else if (Is(index, "tablet"))
                    Value(index, options.tablet, Truth, ParseBoolArgument);
                else if (Is(index, "smoothfps"))
                    SmoothFps(index);
                else if (Is(index, "language") || Is(index, "lang"))
                    Language(index);
                else
                    return false;
                // True even when the value was missing or rejected, because the word was still an
                // option; this keeps ParseCommandLine from warning about the word after it.
                return true;
            }

            void SmoothFps(std::size_t index)
            {
                // Starts from the current setting, so a value that does not convert leaves this
                // number in place.
                int value = options.smoothFps;
                Value(index, value, "a whole number", ParseIntArgument);
                // Clamped even when the value did not convert, as the stored
                // value may lie outside the range.
                const int32_t clamped = value <= MinSmoothFps ? MinSmoothFps : value >= MaxSmoothFps ? MaxSmoothFps : value;
                if (clamped != value)
                    Problem("Option \"" + arguments[index] + "\" is limited to " + std::to_string(MinSmoothFps) +
                            " to " + std::to_string(MaxSmoothFps) + "; using " + std::to_string(clamped) + ".");
                options.smoothFps = clamped;
            }

            void Language(std::size_t index)
            {
                std::string language;
                if (!ParseStringArgument(index + 1, arguments, language))
                    Problem("Option \"" + arguments[index] + "\" has no value and is ignored.");
                else if (language.empty())
                    Problem("Option \"" + arguments[index] + "\" has an empty value and is ignored.");
                else
                    options.languages.insert(options.languages.begin(), language);
            }
        };

        bool LooksLikeOption(const std::string& word)
        {
            // A lone "-" or a word starting with "/" does not count here, so neither draws the
            // unknown-option warning.
            return word.size() >= 2 && word[0] == '-';
        }
    }

    CommandLineResult ParseCommandLine(const std::vector<std::string>& arguments, const LaunchOptions& defaults)
    {
        Parser parser{arguments, defaults, {}};
        bool previousWasOption = false;
        for (std::size_t index = 0; index < arguments.size(); ++index)
        {
            const bool isOption = parser.Visit(index);
            // A word after an option is its value, whatever it looks like
            // ("-width -5"); only a stray word that looks like an option is
            // worth a warning.
            if (!isOption && !previousWasOption && LooksLikeOption(arguments[index]))
                parser.Problem("Unknown option \"" + arguments[index] + "\" is ignored.");
            previousWasOption = isOption;
        }
        return {std::move(parser.options), std::move(parser.problems)};
    }
}
