/*
 * Appends typed records to a caller's vector. A record is a one-byte type code, then a 32-bit
 * length and the payload; a container record puts a UInt32 count record first. SaveStateReader
 * expects the same order.
 */
#include "Framework/SaveState/SaveStateWriter.h"

#include "ZUtil/Exceptions.h"
#include "ZUtil/Throw.h"

#include <cstring>
#include <limits>

namespace App
{
    void SaveStateWriter::WritePayload(const void* data, uint32_t length)
    {
        const std::size_t at = m_Bytes->size();
        // Grows the vector once for both the length and the bytes; the length is copied in the
        // host's byte order.
        m_Bytes->resize(at + sizeof(length) + length);
        std::memcpy(m_Bytes->data() + at, &length, sizeof(length));
        if (length != 0)
            std::memcpy(m_Bytes->data() + at + sizeof(length), data, length);
    }

    void SaveStateWriter::WriteBool(const bool& value)
    {
        // A bool is stored as a 0 or 1 byte, whatever its object representation is.
        const uint8_t byte = value ? 1 : 0;
        WriteFixed(SaveStateFormat::Bool, byte);
    }

    void SaveStateWriter::WriteVector2(const b2Vec2& value)
    {
        const float parts[2] = {value.x, value.y};
        WriteFixed(SaveStateFormat::Vector2, parts);
    }

    void SaveStateWriter::WriteVector4(const b2Vec4& value)
    {
        const float parts[4] = {value.x, value.y, value.z, value.w};
        WriteFixed(SaveStateFormat::Vector4, parts);
    }

    void SaveStateWriter::WriteFloatPair(const FloatPair& value)
    {
        const float parts[2] = {value.first, value.second};
        WriteFixed(SaveStateFormat::FloatPair, parts);
    }

    void SaveStateWriter::WriteString(const std::string& value)
    {
        WriteTypeCode(SaveStateFormat::String);
        const uint32_t count = CheckedCount(value.size(), 1);
        WriteUInt32(count);
        // An empty string writes its count of 0 and no payload record, which ReadString mirrors.
        if (count != 0)
            WritePayload(value.data(), count);
    }

    void SaveStateWriter::WriteBytes(const void* data, uint32_t length)
    {
        WriteTypeCode(SaveStateFormat::Bytes);
        WritePayload(data, length);
    }

    void SaveStateWriter::WriteBarrier(uint32_t& counter)
    {
        WriteUInt32(SaveStateFormat::Barrier(counter));
        ++counter;
    }

    uint32_t SaveStateWriter::CheckedCount(std::size_t count, std::size_t elementSize)
    {
        // Dividing the limit avoids overflow: with 8-byte elements, a count above 536870911 is
        // refused because its bytes would exceed the UInt32 range.
        if (count > std::numeric_limits<uint32_t>::max() / elementSize)
            ZUtil::Throw<ZUtil::InvalidOperationException>("Framework/SaveState/SaveStateWriter", __LINE__,
                                                            "saved value too large for one record");
        return static_cast<uint32_t>(count);
    }
}
