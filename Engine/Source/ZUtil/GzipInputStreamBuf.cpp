#include "ZUtil/GzipInputStreamBuf.h"
#include <zlib.h>

namespace ZUtil
{
    namespace
    {
        // Larger than a typical file buffer so that zlib works on long runs.
        const std::size_t InputSize = 64 * 1024;
        const std::size_t OutputSize = 64 * 1024;
        // 15 window bits, +16 selects the gzip wrapper (header and CRC-32).
        const int GzipWindowBits = 15 + 16;
    }

    GzipInputStreamBuf::GzipInputStreamBuf(std::unique_ptr<std::streambuf> compressed)
        : m_Compressed(std::move(compressed)), m_Zlib(new z_stream_s()), m_In(InputSize), m_Out(OutputSize)
    {
        if (!m_Compressed || inflateInit2(m_Zlib.get(), GzipWindowBits) != Z_OK)
        {
            m_Zlib.reset();
            m_State = State::Failed;
        }
        setg(m_Out.data(), m_Out.data(), m_Out.data());
    }

    GzipInputStreamBuf::~GzipInputStreamBuf()
    {
        if (m_Zlib)
            inflateEnd(m_Zlib.get());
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

    GzipInputStreamBuf::int_type GzipInputStreamBuf::underflow()
    {
        if (gptr() < egptr())
            return traits_type::to_int_type(*gptr());

        while (m_State == State::Running || m_State == State::MemberEnded)
        {
            if (m_Zlib->avail_in == 0 && !FillInput())
            {
                // Input ends: cleanly only between members.
                m_State = m_State == State::MemberEnded ? State::Finished : State::Failed;
                break;
            }
            if (m_State == State::MemberEnded)
            {
                // Another member follows the one that ended.
                if (inflateReset(m_Zlib.get()) != Z_OK)
                {
                    m_State = State::Failed;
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
                m_State = State::Failed;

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
