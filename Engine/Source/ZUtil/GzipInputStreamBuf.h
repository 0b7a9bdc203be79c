#pragma once
#include <memory>
#include <streambuf>
#include <string>
#include <vector>

struct z_stream_s;

namespace ZUtil
{
    // Decompresses a gzip stream (one or more members) read from another
    // stream buffer, through zlib, which checks each member's trailer (the
    // CRC-32 and the length of its data). Damaged, truncated or non-gzip
    // input ends the stream early: the reader sees end of input, and
    // HasFailed tells it apart from a clean end. Bytes after a member that
    // do not start another one end the stream cleanly, as gzip itself
    // ignores them; HasBytesAfterData tells.
    class GzipInputStreamBuf : public std::streambuf
    {
    public:
        explicit GzipInputStreamBuf(std::unique_ptr<std::streambuf> compressed);
        ~GzipInputStreamBuf() override;

        GzipInputStreamBuf(const GzipInputStreamBuf&) = delete;
        GzipInputStreamBuf& operator=(const GzipInputStreamBuf&) = delete;

        bool HasFailed() const { return m_State == State::Failed; }
        // The input ran out inside a member (its data or its trailer).
        bool EndedEarly() const { return HasFailed() && m_EndedEarly; }
        // What went wrong, for messages; empty while nothing has.
        const std::string& GetFailure() const { return m_Failure; }
        bool HasBytesAfterData() const { return m_BytesAfterData; }

    protected:
        int_type underflow() override;

    private:
        enum class State { Running, MemberEnded, Finished, Failed };

        bool FillInput();
        // After a member: whether the input goes on with another one (its
        // first two bytes are gzip's magic number).
        bool AnotherMemberFollows();
        void Fail(const std::string& failure, bool endedEarly = false);

        std::unique_ptr<std::streambuf> m_Compressed;
        std::unique_ptr<z_stream_s> m_Zlib;
        std::vector<char> m_In;
        std::vector<char> m_Out;
        State m_State = State::Running;
        bool m_EndedEarly = false;
        bool m_BytesAfterData = false;
        std::string m_Failure;
    };
}
