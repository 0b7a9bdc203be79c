/*
 * Reads typed records from a byte range through a cursor that only moves forward. Each read takes
 * one byte and checks it against the expected type code. It then takes a length that must equal
 * the expected size, and then the payload. Every take is bounded by the bytes left, and each
 * failure throws DeserializationException.
 */
#include "Framework/SaveState/SaveStateReader.h"

#include "ZUtil/Exceptions.h"
#include "ZUtil/Throw.h"

#include <cstring>

namespace App
{
    namespace
    {
        const char* const File = "Framework/SaveState/SaveStateReader";

        [[noreturn]] void Fail(int line, const std::string& message)
        {
            ZUtil::Throw<ZUtil::DeserializationException>(File, line, message);
        }
    }

    void SaveStateReader::Take(void* data, std::size_t size)
    {
        // The cursor moves only after a take succeeds, so a short read copies nothing.
        if (size > GetBytesLeft())
            Fail(__LINE__, "saved state ends early: " + std::to_string(size) + " bytes needed, " +
                               std::to_string(GetBytesLeft()) + " left");
        if (size != 0)
            std::memcpy(data, m_Cursor, size);
        m_Cursor += size;
    }

    void SaveStateReader::ExpectTypeCode(uint8_t expected)
    {
        uint8_t stored = 0;
        Take(&stored, sizeof(stored));
        if (stored != expected)
            Fail(__LINE__, "dataTypeCode == storedDataTypeCode");
    }

    // The stored length must equal the caller's size: ReadInt32 needs 4, and a stored length of 8
    // fails even when 8 bytes remain.
    void SaveStateReader::ReadPayload(void* data, uint32_t expectedLength)
    {
        uint32_t stored = 0;
        Take(&stored, sizeof(stored));
        if (stored != expectedLength)
            Fail(__LINE__, "length == storedLength");
        Take(data, expectedLength);
    }

    bool SaveStateReader::ReadBool(bool& value)
    {
        uint8_t stored = 0;
        ExpectTypeCode(SaveStateFormat::Bool);
        ReadPayload(&stored, sizeof(stored));
        // Any nonzero byte reads as true, so a stored 2 counts as true.
        const bool storedValue = stored != 0;
        if (storedValue == value)
            return false;
        value = storedValue;
        return true;
    }

    bool SaveStateReader::ReadVector2(b2Vec2& value)
    {
        float parts[2];
        ExpectTypeCode(SaveStateFormat::Vector2);
        ReadPayload(parts, sizeof(parts));
        if (parts[0] == value.x && parts[1] == value.y)
            return false;
        value.Set(parts[0], parts[1]);
        return true;
    }

    bool SaveStateReader::ReadVector4(b2Vec4& value)
    {
        float parts[4];
        ExpectTypeCode(SaveStateFormat::Vector4);
        ReadPayload(parts, sizeof(parts));
        if (parts[0] == value.x && parts[1] == value.y && parts[2] == value.z && parts[3] == value.w)
            return false;
        value = b2Vec4(parts[0], parts[1], parts[2], parts[3]);
        return true;
    }

    bool SaveStateReader::ReadFloatPair(FloatPair& value)
    {
        float parts[2];
        ExpectTypeCode(SaveStateFormat::FloatPair);
        ReadPayload(parts, sizeof(parts));
        if (parts[0] == value.first && parts[1] == value.second)
            return false;
        value = FloatPair(parts[0], parts[1]);
        return true;
    }

    void SaveStateReader::ReadString(std::string& value)
    {
        ExpectTypeCode(SaveStateFormat::String);
        // Each character takes at least one byte, and 4 more bytes hold the payload length; an
        // empty string has no payload record, as WriteString writes none.
        const uint32_t count = ReadCount(1, sizeof(uint32_t));
        value.resize(count);
        if (count != 0)
            ReadPayload(value.data(), count);
    }

    void SaveStateReader::ReadBytes(void* data, uint32_t length)
    {
        ExpectTypeCode(SaveStateFormat::Bytes);
        ReadPayload(data, length);
    }

    void SaveStateReader::ReadBarrier(uint32_t& counter)
    {
        uint32_t stored = 0;
        ExpectTypeCode(SaveStateFormat::UInt32);
        ReadPayload(&stored, sizeof(stored));
        // The counter advances only on a match, so after a failure it still names the barrier that
        // was expected.
        if (stored != SaveStateFormat::Barrier(counter))
            Fail(__LINE__, "encodedBarrier == encodedBarrierInData");
        ++counter;
    }

    uint32_t SaveStateReader::ReadCount(std::size_t elementSize, std::size_t overhead)
    {
        uint32_t count = 0;
        ExpectTypeCode(SaveStateFormat::UInt32);
        ReadPayload(&count, sizeof(count));
        if (count == 0)
            return 0;
        const std::size_t left = GetBytesLeft();
        // Division keeps count times elementSize from overflowing. For count 10, elementSize 1 and
        // overhead 4, 12 bytes left gives (12 - 4) / 1 = 8, which is fewer than 10, so the read
        // fails.
        if (left < overhead || (left - overhead) / elementSize < count)
            Fail(__LINE__, "saved state ends early: count " + std::to_string(count) + " needs more than the " +
                               std::to_string(left) + " bytes left");
        return count;
    }
}
