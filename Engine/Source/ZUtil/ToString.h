#pragma once
#include <string>

namespace ZUtil
{
    // Writes the text of a value into out (replacing what it held) and returns
    // true; it always succeeds.
    //
    // Integers: decimal digits, "-" before a negative value; 8-bit values are
    // numbers, not characters.
    bool ToString(signed char value, std::string& out);
    bool ToString(unsigned char value, std::string& out);
    bool ToString(short value, std::string& out);
    bool ToString(unsigned short value, std::string& out);
    bool ToString(int value, std::string& out);
    bool ToString(unsigned int value, std::string& out);
    bool ToString(long value, std::string& out);
    bool ToString(unsigned long value, std::string& out);
    bool ToString(long long value, std::string& out);
    bool ToString(unsigned long long value, std::string& out);

    // Fixed notation with at most three fractional digits for magnitudes from
    // 0.001 up to 100000, scientific notation otherwise; "nan" and "inf".
    bool ToString(float value, std::string& out);
    bool ToString(double value, std::string& out);

    // "1" or "0".
    bool ToString(bool value, std::string& out);
}
