#pragma once
#include <istream>
#include <memory>
#include <streambuf>
#include <string>
#include <vector>

namespace ZUtil
{
    // Reads a whole stream into a string. A file that cannot be opened reads
    // as empty; one that is there but is not a regular file throws
    // InvalidDataException naming it (FileStreamBuf.h).
    class TextReader
    {
    public:
        static std::unique_ptr<TextReader> OpenFile(const std::wstring& path);
        static std::unique_ptr<TextReader> OpenGzipFile(const std::wstring& path);
        // Bytes in memory, read in place (kept alive by the caller).
        static std::unique_ptr<TextReader> FromMemory(const char* data, std::size_t size);
        static std::unique_ptr<TextReader> FromVector(const std::vector<char>& bytes);

        // Reads from a stream buffer, which the reader takes over; null reads
        // as empty.
        explicit TextReader(std::unique_ptr<std::streambuf> source);

        TextReader(const TextReader&) = delete;
        TextReader& operator=(const TextReader&) = delete;

        // The rest of the stream.
        std::string ReadAll();

    private:
        std::unique_ptr<std::streambuf> m_Source;
        std::istream m_Stream;
    };
}
