/*
 * Builds the located message "file:line:" plus a line feed and the text, logs it as an error, and
 * throws the requested exception type built from it. The templates are defined only here, so only
 * the explicitly instantiated types link.
 */
#include "ZUtil/Throw.h"
#include "ZLog/Log.h"
#include "ZUtil/Exceptions.h"
#include <boost/format.hpp>

namespace ZUtil
{
    std::string MakeLocatedMessage(const char* file, int line, const std::string& message)
    {
        // "ZUtil/BinaryReader", 42 and "bad" give "ZUtil/BinaryReader:42:\nbad". A null file gives
        // ":42:\nbad".
        std::string text = file != nullptr ? file : "";
        text += ':';
        text += std::to_string(line);
        text += ":\n";
        text += message;
        return text;
    }

    template <class E>
    void Throw(const char* file, int line, const std::string& message)
    {
        const std::string text = MakeLocatedMessage(file, line, message);
        // Logged before the throw, so the record exists even if a caller catches the exception.
        ZLog::Log::GetInstance()->Write(ZLog::LOG_ERROR, std::string(), text);
        throw E(text);
    }

    template <class E>
    void Throw(const char* file, int line, const boost::format& message)
    {
        // The formatted text goes through the string overload, so it is located and logged in the
        // same way.
        Throw<E>(file, line, message.str());
    }

    // Throw<E> with any other E fails at link time.
    template void Throw<InvalidDataException>(const char*, int, const std::string&);
    template void Throw<UnexpectedEndOfFileException>(const char*, int, const std::string&);
    template void Throw<DeserializationException>(const char*, int, const std::string&);
    template void Throw<InvalidOperationException>(const char*, int, const std::string&);
    template void Throw<NotSupportedException>(const char*, int, const std::string&);
    template void Throw<FreeTypeException>(const char*, int, const std::string&);
    template void Throw<OpenGLESException>(const char*, int, const std::string&);

    template void Throw<InvalidDataException>(const char*, int, const boost::format&);
}
