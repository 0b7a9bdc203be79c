#pragma once
#include <cstddef>
#include <streambuf>

namespace ZUtil
{
    // Reads bytes in place from caller memory, without copying them; the
    // caller keeps them alive and unchanged while the buffer is in use.
    class MemoryStreamBuf : public std::streambuf
    {
    public:
        MemoryStreamBuf(const char* data, std::size_t size)
        {
            // The get area is only ever read: putting back a different
            // character goes to pbackfail, which refuses.
            char* begin = const_cast<char*>(data);
            setg(begin, begin, begin + (data != nullptr ? size : 0));
        }
    };
}
