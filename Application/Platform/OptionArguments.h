#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace Fenmoor::Platform
{
    // The command line's building blocks. arguments are the words after the
    // program's own name; index may lie outside them.

    // Does arguments[index] name the option? Case-insensitive. A word of two
    // characters starting with "-" or "/" matches when its second character
    // is one of shortLetters, and never a long name; any other word matches
    // when it is "--", "-" or "/" followed by longName.
    bool MatchOption(std::size_t index, const std::vector<std::string>& arguments, const std::string& shortLetters,
                     const std::string& longName);

    // arguments[index] converted by the engine's text conversions (a leading
    // number is read, what follows it ignored; truth values are numbers, 0
    // off). False, out untouched, when index is outside the arguments or the
    // text does not convert.
    bool ParseIntArgument(std::size_t index, const std::vector<std::string>& arguments, int& out);
    bool ParseUnsignedArgument(std::size_t index, const std::vector<std::string>& arguments, unsigned int& out);
    bool ParseBoolArgument(std::size_t index, const std::vector<std::string>& arguments, bool& out);
    // True, with the word in out, whenever index is inside the arguments.
    bool ParseStringArgument(std::size_t index, const std::vector<std::string>& arguments, std::string& out);
}
