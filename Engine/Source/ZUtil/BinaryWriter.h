#pragma once
#include <cstdint>
#include <memory>
#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

namespace ZUtil
{
    // Writes the engine's binary data in the encoding BinaryReader reads. A
    // failed write throws UnexpectedEndOfFileException ("write failure").
    class BinaryWriter
    {
    public:
        static const uint32_t MaxStringLength = 0x100000;

        // Creates or truncates a file; throws std::ios_base::failure when it
        // cannot be opened.
        static std::unique_ptr<BinaryWriter> OpenFile(const std::wstring& path);
        // Appends to the caller's vector, which must outlive the writer.
        static std::unique_ptr<BinaryWriter> ToVector(std::vector<char>& bytes);

        // Writes to any stream buffer, which the writer takes over.
        explicit BinaryWriter(std::unique_ptr<std::streambuf> destination);
        // Flushes what is buffered; a failure here can no longer be reported,
        // so callers that must know call Flush first.
        ~BinaryWriter();

        BinaryWriter(const BinaryWriter&) = delete;
        BinaryWriter& operator=(const BinaryWriter&) = delete;

        void Write(const void* data, int size);

        void WriteInt8(int8_t value) { WriteValue(value); }
        void WriteUInt8(uint8_t value) { WriteValue(value); }
        void WriteInt16(int16_t value) { WriteValue(value); }
        void WriteUInt16(uint16_t value) { WriteValue(value); }
        void WriteInt32(int32_t value) { WriteValue(value); }
        void WriteUInt32(uint32_t value) { WriteValue(value); }
        void WriteInt64(int64_t value) { WriteValue(value); }
        void WriteUInt64(uint64_t value) { WriteValue(value); }
        void WriteFloat(float value) { WriteValue(value); }

        // A signed 32-bit length and the bytes; longer than 0x100000 bytes
        // throws InvalidDataException and writes nothing.
        void WriteString(const std::string& text);

        // Pushes buffered bytes to the destination, throwing "write failure"
        // when that fails, so no write error goes unnoticed.
        void Flush();

    private:
        template <class T>
        void WriteValue(T value)
        {
            Write(&value, static_cast<int>(sizeof(T)));
        }

        std::unique_ptr<std::streambuf> m_Destination;
        std::ostream m_Stream;
    };
}
