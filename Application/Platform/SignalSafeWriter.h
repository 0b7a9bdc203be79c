#pragma once
#include <cstddef>
#include <cstdint>

namespace Fenmoor::Platform
{
    // Buffered text output to a file descriptor using only write(2), for code
    // that runs inside a signal handler: no allocation, no locks, no stdio.
    class SignalSafeWriter
    {
    public:
        explicit SignalSafeWriter(int fd) : m_Fd(fd) {}
        ~SignalSafeWriter() { Flush(); }

        SignalSafeWriter(const SignalSafeWriter&) = delete;
        SignalSafeWriter& operator=(const SignalSafeWriter&) = delete;

        SignalSafeWriter& Text(const char* text);
        SignalSafeWriter& Bytes(const char* data, std::size_t size);
        SignalSafeWriter& Decimal(int64_t value);
        // "0x" and sixteen hexadecimal digits.
        SignalSafeWriter& Hex(uintptr_t value);
        void Flush();

    private:
        int m_Fd;
        std::size_t m_Used = 0;
        char m_Buffer[512];
    };

    // Writes all of data, retrying interrupted and partial writes. False when
    // the descriptor refuses it.
    bool WriteAll(int fd, const char* data, std::size_t size);
}
