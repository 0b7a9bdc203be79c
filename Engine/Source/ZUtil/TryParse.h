#pragma once
#include "ZUtil/Colour.h"

#include <box2d/b2_math.h>

#include <string>

namespace ZUtil
{
    // Reads a value from the start of text. True with the value in out when
    // text begins with a valid value of the type; false, out unchanged,
    // otherwise. Nothing may come before the value (a leading blank fails) and
    // whatever follows it is ignored ("12abc" reads as 12). A number that does
    // not fit its type fails. Never throws.
    //
    // Integers: an optional "+" or "-" (signed types only), then decimal digits.
    // long and unsigned long keep the 32-bit range of the data's own platform;
    // for 64-bit values use long long and unsigned long long, not int64_t and
    // uint64_t, which are long and unsigned long here.
    bool TryParse(const std::string& text, signed char& out);
    bool TryParse(const std::string& text, unsigned char& out);
    bool TryParse(const std::string& text, short& out);
    bool TryParse(const std::string& text, unsigned short& out);
    bool TryParse(const std::string& text, int& out);
    bool TryParse(const std::string& text, unsigned int& out);
    bool TryParse(const std::string& text, long& out);
    bool TryParse(const std::string& text, unsigned long& out);
    bool TryParse(const std::string& text, long long& out);
    bool TryParse(const std::string& text, unsigned long long& out);

    // Optional sign, digits with an optional fraction, optional exponent, and
    // the words nan, inf and infinity in any case.
    bool TryParse(const std::string& text, float& out);
    bool TryParse(const std::string& text, double& out);

    // An int; any value but 0 is true. The words true and false fail.
    bool TryParse(const std::string& text, bool& out);

    // The colour text "rgba(" red "," green "," blue "," alpha ")", whitespace
    // allowed before every token (but not inside "rgba("). Red, green and blue
    // are clamped to 0 to 255; alpha is a fraction turned into a byte by the
    // channel rule.
    bool TryParse(const std::string& text, Colour<unsigned char>& out);
    // The byte colour of the colour text, each channel divided by 255.
    bool TryParse(const std::string& text, Colour<float>& out);

    // A float, "x" and a float, whitespace allowed before each part.
    bool TryParse(const std::string& text, b2Vec2& out);

    // The text itself; always true.
    bool TryParse(const std::string& text, std::string& out);
}
