/*
 * A std::streambuf that never sets a put area, so every character written reaches overflow or
 * xsputn and is appended to the vector at once, with nothing left to flush.
 */
#pragma once
#include <streambuf>
#include <vector>

namespace ZUtil
{
    // Appends every byte written to the caller's vector, which must outlive
    // the buffer.
    class VectorOutputStreamBuf : public std::streambuf
    {
    public:
        explicit VectorOutputStreamBuf(std::vector<char>& bytes) : m_Bytes(bytes) {}

    protected:
        int_type overflow(int_type c) override
        {
            // Writing eof appends nothing and returns a value other than eof, which reports
            // success.
            if (traits_type::eq_int_type(c, traits_type::eof()))
                return traits_type::not_eof(c);
            m_Bytes.push_back(traits_type::to_char_type(c));
            return c;
        }

        std::streamsize xsputn(const char* s, std::streamsize n) override
        {
            if (n <= 0)
                return 0;
            m_Bytes.insert(m_Bytes.end(), s, s + n);
            return n;
        }

    private:
        std::vector<char>& m_Bytes;
    };
}
