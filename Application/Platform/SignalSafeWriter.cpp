/*
 * Formats text, raw bytes, signed decimals and fixed-width hexadecimal on the stack and gathers
 * them in the writer's 512-byte buffer. That buffer goes to WriteAll on Flush, on an append that
 * would overflow it, and in the destructor. Nothing here allocates or uses stdio, and Flush does
 * not pass on WriteAll's result.
 */
#include "Platform/SignalSafeWriter.h"

#include <cerrno>
#include <unistd.h>

namespace Fenmoor::Platform
{
    bool WriteAll(int fd, const char* data, std::size_t size)
    {
        while (size > 0)
        {
            const ssize_t written = ::write(fd, data, size);
            // A write interrupted by a signal before writing anything is simply retried.
            if (written < 0 && errno == EINTR)
                continue;
            // A zero-byte write would loop forever, so it counts as a refusal, like any other
            // error.
            if (written <= 0)
                return false;
            data += written;
            size -= std::size_t(written);
        }
        return true;
    }

    SignalSafeWriter& SignalSafeWriter::Text(const char* text)
    {
        std::size_t length = 0;
        while (text[length] != '\0')
            ++length;
        return Bytes(text, length);
    }

    SignalSafeWriter& SignalSafeWriter::Bytes(const char* data, std::size_t size)
    {
        // The buffer is flushed first so output keeps its order. Data larger than the whole buffer
        // then bypasses it in a single WriteAll.
        if (m_Used + size > sizeof m_Buffer)
        {
            Flush();
            if (size > sizeof m_Buffer)
            {
                WriteAll(m_Fd, data, size);
                return *this;
            }
        }
        for (std::size_t i = 0; i < size; ++i)
            m_Buffer[m_Used++] = data[i];
        return *this;
    }

    SignalSafeWriter& SignalSafeWriter::Decimal(int64_t value)
    {
        char digits[21];
        int count = 0;
        // Negating in unsigned arithmetic keeps INT64_MIN right, since its magnitude
        // 9223372036854775808 does not fit in int64_t. At most 19 digits plus a sign fit the 21
        // bytes.
        uint64_t magnitude = value < 0 ? uint64_t(0) - uint64_t(value) : uint64_t(value);
        do
        {
            digits[count++] = char('0' + magnitude % 10);
            magnitude /= 10;
        } while (magnitude != 0);
        if (value < 0)
            digits[count++] = '-';
        char text[21];
        for (int i = 0; i < count; ++i)
            text[i] = digits[count - 1 - i];
        return Bytes(text, std::size_t(count));
    }

    SignalSafeWriter& SignalSafeWriter::Hex(uintptr_t value)
    {
        char text[2 + 2 * sizeof(uintptr_t)];
        text[0] = '0';
        text[1] = 'x';
        for (std::size_t i = 0; i < 2 * sizeof(uintptr_t); ++i)
        {
            // Digits run from the most significant nibble down with leading zeros kept. With a
            // 64-bit uintptr_t, 0x2A gives "0x000000000000002a".
            const unsigned nibble = unsigned(value >> (4 * (2 * sizeof(uintptr_t) - 1 - i))) & 0xFu;
            text[2 + i] = char(nibble < 10 ? '0' + nibble : 'a' + nibble - 10);
        }
        return Bytes(text, sizeof text);
    }

    void SignalSafeWriter::Flush()
    {
        if (m_Used > 0)
            WriteAll(m_Fd, m_Buffer, m_Used);
        // m_Used resets even when WriteAll fails, so output a descriptor refuses is dropped rather
        // than left clogging the buffer.
        m_Used = 0;
    }
}
