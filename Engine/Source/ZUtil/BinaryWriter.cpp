/*
 * Writes each value through an std::ostream built over the stream buffer the writer owns, and
 * checks the stream's fail state after every write or flush, throwing UnexpectedEndOfFileException
 * ("write failure") when it is set. A string goes out as a signed 32-bit length and then its
 * bytes, after a length check that comes before either is written.
 */
#include "ZUtil/BinaryWriter.h"
#include "ZUtil/Exceptions.h"
#include "ZUtil/FileStreamBuf.h"
#include "ZUtil/Throw.h"
#include "ZUtil/VectorOutputStreamBuf.h"

// Values are copied out in host byte order with no conversion, so a build on any other byte order
// is stopped here.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the data files are little-endian and written as they are");

namespace ZUtil
{
    namespace
    {
        const char* const SourceName = "ZUtil/BinaryWriter";
        const int LineWriteFailure = 46;
        const int LineStringTooLong = 97;
    }

    std::unique_ptr<BinaryWriter> BinaryWriter::OpenFile(const std::wstring& path)
    {
        std::unique_ptr<std::filebuf> file = OpenFileBuffer(path, std::ios_base::out | std::ios_base::trunc);
        // A null buffer from OpenFileBuffer means the file could not be opened; ThrowFailedOpening
        // reports that by throwing.
        if (!file)
            ThrowFailedOpening(path);
        return std::make_unique<BinaryWriter>(std::move(file));
    }

    std::unique_ptr<BinaryWriter> BinaryWriter::ToVector(std::vector<char>& bytes)
    {
        return std::make_unique<BinaryWriter>(std::make_unique<VectorOutputStreamBuf>(bytes));
    }

    // m_Destination is declared before m_Stream, so it is already moved in when the stream is
    // built over its pointer.
    BinaryWriter::BinaryWriter(std::unique_ptr<std::streambuf> destination)
        : m_Destination(std::move(destination)), m_Stream(m_Destination.get())
    {
    }

    BinaryWriter::~BinaryWriter()
    {
        m_Stream.flush();
    }

    void BinaryWriter::Write(const void* data, int size)
    {
        m_Stream.write(static_cast<const char*>(data), size);
        // The stream's fail state stays set once a write fails, so every later Write throws as
        // well.
        if (m_Stream.fail())
            Throw<UnexpectedEndOfFileException>(SourceName, LineWriteFailure, "write failure");
    }

    void BinaryWriter::WriteString(const std::string& text)
    {
        if (text.size() > MaxStringLength)
            Throw<InvalidDataException>(SourceName, LineStringTooLong, "string too long to write");
        // A size that passed the check is at most 0x100000, which fits an int32_t, so this cast
        // keeps the length exact.
        const int32_t length = static_cast<int32_t>(text.size());
        WriteInt32(length);
        Write(text.data(), length);
    }

    void BinaryWriter::Flush()
    {
        m_Stream.flush();
        if (m_Stream.fail())
            Throw<UnexpectedEndOfFileException>(SourceName, LineWriteFailure, "write failure");
    }
}
