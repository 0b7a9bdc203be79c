#include "ZUtil/BinaryReader.h"
#include "ZLog/Log.h"
#include "ZLog/LogLevel.h"
#include "ZUtil/Exceptions.h"
#include "ZUtil/FileStreamBuf.h"
#include "ZUtil/GzipInputStreamBuf.h"
#include "ZUtil/MemoryStreamBuf.h"
#include "ZUtil/Throw.h"
#include "ZUtil/Utf8.h"
#include <algorithm>
#include <boost/format.hpp>

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the data files are little-endian and read as they are");

namespace ZUtil
{
    namespace
    {
        // Failures name this file and the line of their check, as the data
        // tools and earlier logs know them.
        const char* const SourceName = "ZUtil/BinaryReader";
        const int LineReadCount = 98;
        const int LineReadEof = 101;
        const int LineReadBytesCount = 113;
        const int LineFixedStringCount = 175;
        const int LineStringLength = 194;
        const int LineStringVectorCount = 207;
        const int LineStringMapCount = 224;

        // Large blocks are read in pieces of this size.
        const std::size_t ChunkSize = 64 * 1024;
        // The smallest encoded string (its length alone).
        const std::size_t MinStringSize = 4;

        [[noreturn]] void ThrowCount(int line, int32_t count)
        {
            Throw<InvalidDataException>(SourceName, line, boost::format("count = %1%") % count);
        }

        bool OverLimit(int32_t count)
        {
            return static_cast<uint32_t>(count) > BinaryReader::MaxCount;
        }
    }

    std::unique_ptr<BinaryReader> BinaryReader::OpenFile(const std::wstring& path)
    {
        std::unique_ptr<std::filebuf> file = OpenFileBuffer(path, std::ios_base::in);
        if (!file)
            ThrowFailedOpening(path);
        auto reader = std::make_unique<BinaryReader>(std::move(file));
        reader->m_SourceName = ToUtf8(path);
        return reader;
    }

    std::unique_ptr<BinaryReader> BinaryReader::OpenGzipFile(const std::wstring& path)
    {
        std::unique_ptr<std::filebuf> file = OpenFileBuffer(path, std::ios_base::in);
        if (!file)
            ThrowFailedOpening(path);
        auto reader = std::make_unique<BinaryReader>(std::make_unique<GzipInputStreamBuf>(std::move(file)));
        reader->m_SourceName = ToUtf8(path);
        return reader;
    }

    std::unique_ptr<BinaryReader> BinaryReader::FromMemory(const char* data, std::size_t size)
    {
        return std::make_unique<BinaryReader>(std::make_unique<MemoryStreamBuf>(data, size));
    }

    std::unique_ptr<BinaryReader> BinaryReader::FromVector(const std::vector<char>& bytes)
    {
        return FromMemory(bytes.data(), bytes.size());
    }

    BinaryReader::BinaryReader(std::unique_ptr<std::streambuf> source)
        : m_Source(std::move(source)), m_Stream(m_Source.get())
    {
    }

    void BinaryReader::Read(void* buffer, int count)
    {
        if (count <= 0)
            ThrowCount(LineReadCount, count);
        // Straight from the stream buffer: for the small values records are
        // made of, the stream's sentry and state handling cost more than the
        // copy. Failures stay sticky in the stream's state, and an exception
        // of the buffer (damaged compressed data) reads as a short read, as
        // it does through the stream.
        bool complete = false;
        if (!m_Stream.fail())
        {
            try
            {
                complete = m_Source->sgetn(static_cast<char*>(buffer), count) == count;
            }
            catch (...)
            {
                complete = false;
            }
        }
        if (!complete)
        {
            m_Stream.setstate(std::ios_base::failbit);
            Throw<UnexpectedEndOfFileException>(SourceName, LineReadEof, "eof");
        }
    }

    template <class Container>
    void BinaryReader::AppendBytes(Container& out, std::size_t size)
    {
        std::size_t done = 0;
        while (done < size)
        {
            const std::size_t piece = std::min(size - done, ChunkSize);
            const std::size_t at = out.size();
            out.resize(at + piece);
            Read(&out[at], static_cast<int>(piece));
            done += piece;
        }
    }

    std::vector<char> BinaryReader::ReadBytes(int count)
    {
        if (count <= 0)
            ThrowCount(LineReadBytesCount, count);
        std::vector<char> bytes;
        AppendBytes(bytes, static_cast<std::size_t>(count));
        return bytes;
    }

    uint32_t BinaryReader::ReadString(std::string& out)
    {
        const int32_t length = ReadInt32();
        if (length == 0)
        {
            out.clear();
            return 0;
        }
        if (OverLimit(length))
            ThrowCount(LineStringLength, length);
        if (m_Stream.rdstate() == std::ios_base::goodbit)
        {
            // Most strings lie whole in the source's buffer: one copy.
            const char* next = GetArea::Next(*m_Source);
            if (GetArea::End(*m_Source) - next >= length)
            {
                out.assign(next, static_cast<std::size_t>(length));
                GetArea::Skip(*m_Source, length);
                return static_cast<uint32_t>(length);
            }
        }
        out.clear();
        AppendBytes(out, static_cast<std::size_t>(length));
        return static_cast<uint32_t>(length);
    }

    std::string BinaryReader::ReadFixedString(uint32_t size)
    {
        std::string text;
        if (size == 0)
            return text;
        if (size > MaxCount)
            ThrowCount(LineFixedStringCount, static_cast<int32_t>(size));
        AppendBytes(text, size);
        return text;
    }

    void BinaryReader::ReadStringVector(std::vector<std::string>& out)
    {
        const int32_t count = ReadInt32();
        if (OverLimit(count))
            ThrowCount(LineStringVectorCount, count);
        // Reserve only what the input already at hand can hold; the vector
        // grows as usual beyond that.
        const std::streamsize available = std::max<std::streamsize>(m_Source->in_avail(), 0);
        const std::size_t room = std::min<std::size_t>(static_cast<std::size_t>(count),
                                                       static_cast<std::size_t>(available) / MinStringSize);
        out.reserve(out.size() + room);
        std::string item;
        for (int32_t i = 0; i < count; ++i)
        {
            ReadString(item);
            out.push_back(std::move(item));
        }
    }

    void BinaryReader::ReadStringMap(std::map<std::string, std::string>& out)
    {
        const int32_t count = ReadInt32();
        if (OverLimit(count))
            ThrowCount(LineStringMapCount, count);
        std::string key;
        std::string value;
        for (int32_t i = 0; i < count; ++i)
        {
            ReadString(key);
            ReadString(value);
            out[key] = value;
        }
    }

    std::map<std::string, std::string> BinaryReader::ReadStringMap()
    {
        std::map<std::string, std::string> map;
        ReadStringMap(map);
        return map;
    }

    std::size_t BinaryReader::CheckEnd()
    {
        // A read that failed has thrown already; what is left of its stream
        // tells nothing more.
        if (m_Stream.fail())
            return 0;
        // Skipped in place, a get area at a time: the bytes are only counted.
        std::size_t left = 0;
        bool unreadable = false;
        try
        {
            while (left < MaxTrailingBytes)
            {
                const std::ptrdiff_t ready = GetArea::End(*m_Source) - GetArea::Next(*m_Source);
                if (ready > 0)
                {
                    const std::size_t skip = std::min(static_cast<std::size_t>(ready), MaxTrailingBytes - left);
                    GetArea::Skip(*m_Source, static_cast<int>(skip));
                    left += skip;
                }
                else if (std::streambuf::traits_type::eq_int_type(m_Source->sgetc(),
                                                                   std::streambuf::traits_type::eof()))
                    break;
            }
        }
        catch (...)
        {
            unreadable = true;
        }

        const auto* gzip = dynamic_cast<const GzipInputStreamBuf*>(m_Source.get());
        if (unreadable || (gzip && gzip->HasFailed()))
        {
            m_Stream.setstate(std::ios_base::failbit);
            if (unreadable || gzip->EndedEarly())
                Throw<UnexpectedEndOfFileException>(
                    SourceName, __LINE__,
                    m_SourceName + ": " + (unreadable ? "the data cannot be read to its end" : gzip->GetFailure()));
            Throw<InvalidDataException>(SourceName, __LINE__, m_SourceName + ": " + gzip->GetFailure());
        }

        const bool appended = gzip && gzip->HasBytesAfterData();
        if (left > 0 || appended)
        {
            std::string text = m_SourceName + ": ";
            if (left > 0)
                text += (left >= MaxTrailingBytes ? "at least " : "") + std::to_string(left) +
                        (left == 1 ? " byte follows" : " bytes follow") + " the last record";
            if (appended)
                text += std::string(left > 0 ? ", and " : "") +
                        "bytes that are not compressed data follow the compressed data";
            ZLog::Log::GetInstance()->Write(ZLog::LOG_WARNING, SourceName, text + "; the file is read without them.");
        }
        return left;
    }
}
