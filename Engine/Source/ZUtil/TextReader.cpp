/*
 * Wraps a stream buffer (a file, a gzip decoder over a file, or bytes in memory) in a reader that
 * owns it through m_Source and reads it through m_Stream. ReadAll drains whatever remains into a
 * string.
 */
#include "ZUtil/TextReader.h"
#include "ZUtil/FileStreamBuf.h"
#include "ZUtil/GzipInputStreamBuf.h"
#include "ZUtil/MemoryStreamBuf.h"

namespace ZUtil
{
    std::unique_ptr<TextReader> TextReader::OpenFile(const std::wstring& path)
    {
        // A null buffer from OpenFileBuffer is passed on unchanged; the reader then reads as
        // empty.
        return std::make_unique<TextReader>(OpenFileBuffer(path, std::ios_base::in));
    }

    std::unique_ptr<TextReader> TextReader::OpenGzipFile(const std::wstring& path)
    {
        std::unique_ptr<std::filebuf> file = OpenFileBuffer(path, std::ios_base::in);
        // Checked here so that the gzip decoder is never built over a null file.
        if (!file)
            return std::make_unique<TextReader>(nullptr);
        return std::make_unique<TextReader>(std::make_unique<GzipInputStreamBuf>(std::move(file)));
    }

    std::unique_ptr<TextReader> TextReader::FromMemory(const char* data, std::size_t size)
    {
        return std::make_unique<TextReader>(std::make_unique<MemoryStreamBuf>(data, size));
    }

    std::unique_ptr<TextReader> TextReader::FromVector(const std::vector<char>& bytes)
    {
        // The vector must outlive the reader, because its bytes are read in place.
        return FromMemory(bytes.data(), bytes.size());
    }

    // m_Source is declared before m_Stream, so it is initialised first and m_Stream receives a
    // valid pointer. Reordering the fields would hand the stream a null buffer.
    TextReader::TextReader(std::unique_ptr<std::streambuf> source)
        : m_Source(std::move(source)), m_Stream(m_Source.get())
    {
    }

    std::string TextReader::ReadAll()
    {
        std::string text;
        char buffer[4096];
        for (;;)
        {
            // A short read sets eof and fail, so the loop ends at the first incomplete chunk. With
            // 5000 bytes, the reads return 4096 and then 904. With exactly 4096 bytes, a second
            // read returns 0 and the loop ends.
            m_Stream.read(buffer, sizeof(buffer));
            const std::streamsize got = m_Stream.gcount();
            text.append(buffer, static_cast<std::size_t>(got));
            if (got < static_cast<std::streamsize>(sizeof(buffer)))
                return text;
        }
    }
}
