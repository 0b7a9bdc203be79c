#pragma once
#include <memory>
#include <streambuf>
#include <vector>

struct z_stream_s;

namespace ZUtil
{
    // Decompresses a gzip stream (one or more members) read from another
    // stream buffer, through zlib. Damaged, truncated or non-gzip input ends
    // the stream early: the reader sees end of input, and HasFailed tells it
    // apart from a clean end.
    class GzipInputStreamBuf : public std::streambuf
    {
    public:
        explicit GzipInputStreamBuf(std::unique_ptr<std::streambuf> compressed);
        ~GzipInputStreamBuf() override;

        GzipInputStreamBuf(const GzipInputStreamBuf&) = delete;
        GzipInputStreamBuf& operator=(const GzipInputStreamBuf&) = delete;

        bool HasFailed() const { return m_State == State::Failed; }

    protected:
        int_type underflow() override;

    private:
        enum class State { Running, MemberEnded, Finished, Failed };

        bool FillInput();

        std::unique_ptr<std::streambuf> m_Compressed;
        std::unique_ptr<z_stream_s> m_Zlib;
        std::vector<char> m_In;
        std::vector<char> m_Out;
        State m_State = State::Running;
    };
}
