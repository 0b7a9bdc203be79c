/*
 * Checks a stream against expected text or a single expected character, setting failbit on a
 * mismatch so that a chain of extractions stops at the first difference.
 */
#include "ZUtil/ReadExpected.h"

namespace ZUtil
{
    std::istream& ReadExpected(std::istream& stream, const std::string& text)
    {
        // Empty text reads nothing and leaves the stream's state as it was.
        if (text.empty())
            return stream;
        std::string got(text.size(), '\0');
        // A short read already fails the stream, so the bytes are compared only after a full read.
        if (stream.read(&got[0], static_cast<std::streamsize>(got.size())) && got != text)
            stream.setstate(std::ios_base::failbit);
        return stream;
    }

    std::istream& ReadExpected(std::istream& stream, char expected)
    {
        char got = 0;
        // The comparison runs only when a character was extracted.
        if ((stream >> got) && got != expected)
            stream.setstate(std::ios_base::failbit);
        return stream;
    }

    std::istream& SkipWhitespace(std::istream& stream)
    {
        return stream >> std::ws;
    }
}
