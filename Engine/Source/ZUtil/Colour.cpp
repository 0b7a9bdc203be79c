/*
 * Parses and prints the "rgba(...)" text form of byte colours.
 */
#include "ZUtil/Colour.h"

#include "ZUtil/ReadExpected.h"

#include <istream>
#include <limits>
#include <ostream>
#include <sstream>

namespace ZUtil
{
    std::istream& operator>>(std::istream& in, Colour<unsigned char>& colour)
    {
        int r = 0, g = 0, b = 0;
        float a = 0.0f;
        SkipWhitespace(in);
        ReadExpected(in, "rgba");
        ReadExpected(in, '(');
        in >> r;
        ReadExpected(in, ',');
        in >> g;
        ReadExpected(in, ',');
        in >> b;
        ReadExpected(in, ',');
        in >> a;
        ReadExpected(in, ')');
        // Any earlier mismatch has failed the stream, so the colour is assigned only after a
        // complete parse.
        if (in)
            colour = Colour<unsigned char>(static_cast<unsigned char>(r & 0xFF), static_cast<unsigned char>(g & 0xFF),
                                           static_cast<unsigned char>(b & 0xFF), ChannelToByte(a));
        return in;
    }

    std::ostream& operator<<(std::ostream& out, const Colour<unsigned char>& colour)
    {
        // Built apart so that the caller's stream settings neither change the
        // text nor are changed by it.
        std::ostringstream text;
        // Enough digits for the float to read back exactly: a byte of 128 prints as 128 / 255 ≈
        // 0.50196078, and 0.50196078 x 256 ≈ 128.5 floors back to 128.
        text.precision(std::numeric_limits<float>::max_digits10);
        text << "rgba(" << unsigned(colour.r) << ", " << unsigned(colour.g) << ", " << unsigned(colour.b) << ", "
             << ChannelToFloat(colour.a) << ")";
        return out << text.str();
    }
}
