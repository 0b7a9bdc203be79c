#pragma once
#include <boost/format/format_fwd.hpp>
#include <string>

namespace ZUtil
{
    // The located message: file, ":", line, ":", a line feed, then the text.
    std::string MakeLocatedMessage(const char* file, int line, const std::string& message);

    // Logs the located message at level 3 with an empty tag and throws E built
    // from it. Instantiated for InvalidDataException,
    // UnexpectedEndOfFileException, DeserializationException,
    // InvalidOperationException, NotSupportedException, FreeTypeException and
    // OpenGLESException. file names the raising source, e.g. "ZUtil/BinaryReader".
    template <class E>
    [[noreturn]] void Throw(const char* file, int line, const std::string& message);

    // As above with the text of a Boost.Format; instantiated for
    // InvalidDataException.
    template <class E>
    [[noreturn]] void Throw(const char* file, int line, const boost::format& message);
}
