/*
 * Reads the words of the command line. MatchOption lower-cases the word and both spellings of the
 * option in ASCII, then tries the two-character short form before the long forms. The Parse
 * functions read the word at an index; the int, unsigned and bool ones share a template that
 * checks the index before converting.
 */
#include "Platform/OptionArguments.h"
#include "ZUtil/FromString.h"

namespace Fenmoor::Platform
{
    namespace
    {
        // ASCII only: the option names are ASCII, and lower-casing must not
        // depend on the process locale.
        std::string ToLowerAscii(std::string text)
        {
            // Bytes outside A to Z, including the bytes of UTF-8 text, pass through unchanged.
            for (char& c : text)
                if (c >= 'A' && c <= 'Z')
                    c = char(c - 'A' + 'a');
            return text;
        }

        // The && stops at a bad index, so the conversion never reads past the end of arguments.
        template <class T>
        bool ParseArgument(std::size_t index, const std::vector<std::string>& arguments, T& out)
        {
            return index < arguments.size() && ZUtil::TryFromString(arguments[index], out);
        }
    }

    bool MatchOption(std::size_t index, const std::vector<std::string>& arguments, const std::string& shortLetters,
                     const std::string& longName)
    {
        if (index >= arguments.size())
            return false;
        const std::string word = ToLowerAscii(arguments[index]);
        // A two-character word never reaches the long-name test. A one-letter long name such as
        // "x" can therefore match only as "--x", because "-x" and "/x" are judged against
        // shortLetters.
        if (word.size() == 2 && (word[0] == '-' || word[0] == '/'))
            return ToLowerAscii(shortLetters).find(word[1]) != std::string::npos;
        const std::string name = ToLowerAscii(longName);
        // For longName "Width", the words "--width", "-WIDTH" and "/Width" all match.
        return word == "--" + name || word == "-" + name || word == "/" + name;
    }

    bool ParseIntArgument(std::size_t index, const std::vector<std::string>& arguments, int& out)
    {
        return ParseArgument(index, arguments, out);
    }

    bool ParseUnsignedArgument(std::size_t index, const std::vector<std::string>& arguments, unsigned int& out)
    {
        return ParseArgument(index, arguments, out);
    }

    bool ParseBoolArgument(std::size_t index, const std::vector<std::string>& arguments, bool& out)
    {
        return ParseArgument(index, arguments, out);
    }

    // There is no conversion here, so any word matches, an empty one included.
    bool ParseStringArgument(std::size_t index, const std::vector<std::string>& arguments, std::string& out)
    {
        if (index >= arguments.size())
            return false;
        out = arguments[index];
        return true;
    }
}
