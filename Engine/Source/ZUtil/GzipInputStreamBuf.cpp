#include "ZUtil/GzipInputStreamBuf.h"
#include <zlib.h>

namespace ZUtil
{
    namespace
    {
        // Larger than a typical file buffer so that zlib works on long runs.
        const std::size_t InputSize = 64 * 1024;
        const std::size_t OutputSize = 64 * 1024;
        // 15 window bits, +16 selects the gzip wrapper: zlib reads each
        // member's header and checks its trailer, the CRC-32 it computes of
        // the output as it goes and the length.
        const int GzipWindowBits = 15 + 16;
        // The first two bytes of every gzip member.
        const unsigned char Magic[2] = {0x1f, 0x8b};
    }

    GzipInputStreamBuf::GzipInputStreamBuf(std::unique_ptr<std::streambuf> compressed)
        : m_Compressed(std::move(compressed)), m_Zlib(new z_stream_s()), m_In(InputSize), m_Out(OutputSize)
    {
        if (!m_Compressed || inflateInit2(m_Zlib.get(), GzipWindowBits) != Z_OK)
        {
            m_Zlib.reset();
            Fail("the decompressor cannot start");
        }
        setg(m_Out.data(), m_Out.data(), m_Out.data());
    }

    GzipInputStreamBuf::~GzipInputStreamBuf()
    {
        if (m_Zlib)
            inflateEnd(m_Zlib.get());
    }

    void GzipInputStreamBuf::Fail(const std::string& failure, bool endedEarly)
    {
        m_State = State::Failed;
        m_Failure = failure;
        m_EndedEarly = endedEarly;
    }

    bool GzipInputStreamBuf::FillInput()
    {
        const std::streamsize got = m_Compressed->sgetn(m_In.data(), static_cast<std::streamsize>(m_In.size()));
        if (got <= 0)
            return false;
        m_Zlib->next_in = reinterpret_cast<Bytef*>(m_In.data());
        m_Zlib->avail_in = static_cast<uInt>(got);
        return true;
    }

    bool GzipInputStreamBuf::AnotherMemberFollows()
    {
        if (m_Zlib->avail_in == 1)
        {
            // The magic number may straddle two reads: keep the byte at hand
            // and fetch what follows it.
            m_In[0] = static_cast<char>(*m_Zlib->next_in);
            const std::streamsize got =
                m_Compressed->sgetn(m_In.data() + 1, static_cast<std::streamsize>(m_In.size() - 1));
            m_Zlib->next_in = reinterpret_cast<Bytef*>(m_In.data());
            m_Zlib->avail_in = 1 + static_cast<uInt>(got > 0 ? got : 0);
        }
        const Bytef* next = m_Zlib->next_in;
        return next[0] == Magic[0] && (m_Zlib->avail_in < 2 || next[1] == Magic[1]);
    }

    GzipInputStreamBuf::int_type GzipInputStreamBuf::underflow()
    {
        if (gptr() < egptr())
            return traits_type::to_int_type(*gptr());

        while (m_State == State::Running || m_State == State::MemberEnded)
        {
            if (m_Zlib->avail_in == 0 && !FillInput())
            {
                // Input ends: cleanly only between members. Inside one, the
                // data or the trailer that vouches for it is missing.
                if (m_State == State::MemberEnded)
                    m_State = State::Finished;
                else
                    Fail("the compressed data ends early", true);
                break;
            }
            if (m_State == State::MemberEnded)
            {
                if (!AnotherMemberFollows())
                {
                    // Not compressed data: the data has ended and something
                    // was appended to the file.
                    m_BytesAfterData = true;
                    m_State = State::Finished;
                    break;
                }
                if (inflateReset(m_Zlib.get()) != Z_OK)
                {
                    Fail("the decompressor cannot start another member");
                    break;
                }
                m_State = State::Running;
            }

            m_Zlib->next_out = reinterpret_cast<Bytef*>(m_Out.data());
            m_Zlib->avail_out = static_cast<uInt>(m_Out.size());
            const int result = inflate(m_Zlib.get(), Z_NO_FLUSH);
            if (result == Z_STREAM_END)
                m_State = State::MemberEnded;
            else if (result != Z_OK && !(result == Z_BUF_ERROR && m_Zlib->avail_in == 0))
                Fail(std::string("the compressed data is damaged (") +
                     (m_Zlib->msg != nullptr ? m_Zlib->msg : "error " + std::to_string(result)) + ")");

            const std::size_t produced = m_Out.size() - m_Zlib->avail_out;
            if (produced > 0)
            {
                // Bytes decoded before a failure are still delivered; the
                // failure shows when the reader asks for more.
                setg(m_Out.data(), m_Out.data(), m_Out.data() + produced);
                return traits_type::to_int_type(*gptr());
            }
        }
        setg(m_Out.data(), m_Out.data(), m_Out.data());
        return traits_type::eof();
    }
}
