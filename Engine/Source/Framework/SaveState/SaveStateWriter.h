#pragma once
#include "Framework/SaveState/SaveStateFormat.h"
#include "ZUtil/Matrix44.h"

#include <box2d/b2_math.h>

#include <cstdint>
#include <set>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace App
{
    // Appends typed records to a byte vector (see SaveStateFormat.h). Every
    // fixed kind is a type code and a payload of the value's bytes; Long and
    // ULong are 32 bits wide whatever the compiler's long is.
    class SaveStateWriter
    {
    public:
        using FloatPair = std::pair<float, float>;

        // Appends to bytes, which must outlive the writer.
        explicit SaveStateWriter(std::vector<char>* bytes) : m_Bytes(bytes) {}

        void WriteTypeCode(uint8_t code) { m_Bytes->push_back(static_cast<char>(code)); }
        void WritePayload(const void* data, uint32_t length);

        void WriteBool(const bool& value);
        void WriteInt8(const int8_t& value) { WriteFixed(SaveStateFormat::Int8, value); }
        void WriteInt16(const int16_t& value) { WriteFixed(SaveStateFormat::Int16, value); }
        void WriteInt32(const int32_t& value) { WriteFixed(SaveStateFormat::Int32, value); }
        void WriteInt64(const int64_t& value) { WriteFixed(SaveStateFormat::Int64, value); }
        void WriteUInt8(const uint8_t& value) { WriteFixed(SaveStateFormat::UInt8, value); }
        void WriteUInt16(const uint16_t& value) { WriteFixed(SaveStateFormat::UInt16, value); }
        void WriteUInt32(const uint32_t& value) { WriteFixed(SaveStateFormat::UInt32, value); }
        void WriteUInt64(const uint64_t& value) { WriteFixed(SaveStateFormat::UInt64, value); }
        void WriteLong(const int32_t& value) { WriteFixed(SaveStateFormat::Long, value); }
        void WriteULong(const uint32_t& value) { WriteFixed(SaveStateFormat::ULong, value); }
        void WriteFloat(const float& value) { WriteFixed(SaveStateFormat::Float, value); }
        void WriteDouble(const double& value) { WriteFixed(SaveStateFormat::Double, value); }
        void WriteVector2(const b2Vec2& value);
        void WriteVector4(const b2Vec4& value);
        void WriteFloatPair(const FloatPair& value);

        void WriteString(const std::string& value);
        void WriteBytes(const void* data, uint32_t length);

        template <class T>
        void WriteRecord(const T& value)
        {
            static_assert(std::is_trivially_copyable_v<T>, "a record is a plain value");
            WriteTypeCode(SaveStateFormat::Record);
            WritePayload(&value, static_cast<uint32_t>(sizeof(T)));
        }

        template <class T>
        void WriteSet(const std::set<T>& values)
        {
            static_assert(std::is_trivially_copyable_v<T>, "set elements are plain values");
            WriteTypeCode(SaveStateFormat::Set);
            WriteUInt32(CheckedCount(values.size(), sizeof(T)));
            for (const T& value : values)
                WriteRecord(value);
        }

        template <class T>
        void WriteArray(const std::vector<T>& values)
        {
            static_assert(std::is_trivially_copyable_v<T>, "array elements are plain values");
            WriteTypeCode(SaveStateFormat::Array);
            const uint32_t count = CheckedCount(values.size(), sizeof(T));
            WriteUInt32(count);
            if (count != 0)
                WritePayload(values.data(), static_cast<uint32_t>(count * sizeof(T)));
        }

        // The barrier of the counter's value as a UInt32 record; then counts on.
        void WriteBarrier(uint32_t& counter);

        // A fixed kind's payload record alone, without its type code.
        template <class T>
        void WriteUntagged(const T& value)
        {
            static_assert(std::is_trivially_copyable_v<T>, "untagged values are plain values");
            WritePayload(&value, static_cast<uint32_t>(sizeof(T)));
        }

    private:
        template <class T>
        void WriteFixed(uint8_t code, const T& value)
        {
            WriteTypeCode(code);
            WritePayload(&value, static_cast<uint32_t>(sizeof(T)));
        }

        // The count as stored; a container whose bytes do not fit a payload
        // length is refused before anything is written.
        static uint32_t CheckedCount(std::size_t count, std::size_t elementSize);

        std::vector<char>* m_Bytes;
    };
}
