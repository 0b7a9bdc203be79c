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

        // A stream buffer's get area: std::streambuf keeps its pointers
        // protected, and a pointer to a member named through a derived class
        // reaches them on any stream buffer.
        struct GetArea : std::streambuf
        {
            static char* Next(std::streambuf& source) { return (source.*&GetArea::gptr)(); }
            static char* End(std::streambuf& source) { return (source.*&GetArea::egptr)(); }
            // next lies in the present get area; setg rather than gbump, whose
            // int would not reach across more than 2 GiB of memory.
            static void MoveTo(std::streambuf& source, char* next)
            {
                (source.*&GetArea::setg)((source.*&GetArea::eback)(), next, End(source));
            }
        };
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
        : m_Source(std::move(source))
    {
        TakeWindow();
    }

    void BinaryReader::GiveBackWindow()
    {
        if (m_Next != GetArea::Next(*m_Source))
            GetArea::MoveTo(*m_Source, const_cast<char*>(m_Next));
    }

    void BinaryReader::TakeWindow()
    {
        // An unbuffered source has no get area: its window is empty too.
        m_Next = m_Failed ? nullptr : GetArea::Next(*m_Source);
        m_End = m_Failed ? nullptr : GetArea::End(*m_Source);
    }

    void BinaryReader::Read(void* buffer, int count)
    {
        if (count <= 0)
            ThrowCount(LineReadCount, count);
        const std::size_t size = static_cast<std::size_t>(count);
        if (static_cast<std::size_t>(m_End - m_Next) >= size)
        {
            std::memcpy(buffer, m_Next, size);
            m_Next += size;
            return;
        }
        // The rest comes through the stream buffer; once a read has failed it
        // is not asked again. An exception of the buffer (damaged compressed
        // data) reads as a short read.
        bool complete = false;
        if (!m_Failed)
        {
            GiveBackWindow();
            try
            {
                complete = m_Source->sgetn(static_cast<char*>(buffer), count) == count;
            }
            catch (...)
            {
                complete = false;
            }
            m_Failed = !complete;
            TakeWindow();
        }
        if (!complete)
            Throw<UnexpectedEndOfFileException>(SourceName, LineReadEof, "eof");
    }

    BinaryReader::Window BinaryReader::ReadFromSource(void* buffer, int count)
    {
        Read(buffer, count);
        return {m_Next, m_End};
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
        // Most strings lie whole in the window: one copy.
        if (m_End - m_Next >= length)
        {
            out.assign(m_Next, static_cast<std::size_t>(length));
            m_Next += length;
            return static_cast<uint32_t>(length);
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
        GiveBackWindow();
        const std::streamsize available = std::max<std::streamsize>(m_Source->in_avail(), 0);
        TakeWindow();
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
        if (m_Failed)
            return 0;
        GiveBackWindow();
        // Skipped in place, a get area at a time: the bytes are only counted.
        // A source without a get area (unbuffered) hands them over one at a
        // time through sbumpc; every turn takes at least one byte or ends.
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
                    GetArea::MoveTo(*m_Source, GetArea::Next(*m_Source) + skip);
                    left += skip;
                }
                else if (std::streambuf::traits_type::eq_int_type(m_Source->sbumpc(),
                                                                   std::streambuf::traits_type::eof()))
                    break;
                else
                    ++left;
            }
        }
        catch (...)
        {
            unreadable = true;
        }

        const auto* gzip = dynamic_cast<const GzipInputStreamBuf*>(m_Source.get());
        if (unreadable || (gzip && gzip->HasFailed()))
        {
            m_Failed = true;
            TakeWindow();
            if (unreadable || gzip->EndedEarly())
                Throw<UnexpectedEndOfFileException>(
                    SourceName, __LINE__,
                    m_SourceName + ": " + (unreadable ? "the data cannot be read to its end" : gzip->GetFailure()));
            Throw<InvalidDataException>(SourceName, __LINE__, m_SourceName + ": " + gzip->GetFailure());
        }

        TakeWindow();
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
