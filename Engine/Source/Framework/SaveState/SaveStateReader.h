#pragma once
#include "Framework/SaveState/SaveStateFormat.h"
#include "ZUtil/Matrix44.h"

#include <box2d/b2_math.h>

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace App
{
    // Reads the records a SaveStateWriter wrote, checking each type code and
    // length against what the reading code expects. Every read is checked
    // against the bytes left, and counts are checked before anything is
    // allocated; a failure throws DeserializationException and leaves the
    // cursor where the failing record began or inside it.
    //
    // The fixed kinds return whether the stored value differs from the
    // current one by the kind's own equality (floats as floats, so a stored
    // -0.0 leaves +0.0 alone and a NaN always counts as a change); only a
    // different value is assigned.
    class SaveStateReader
    {
    public:
        using FloatPair = std::pair<float, float>;

        SaveStateReader(const char* begin, const char* end) : m_Cursor(begin), m_End(end) {}

        void ExpectTypeCode(uint8_t expected);
        void ReadPayload(void* data, uint32_t expectedLength);

        bool ReadBool(bool& value);
        bool ReadInt8(int8_t& value) { return ReadFixed(SaveStateFormat::Int8, value); }
        bool ReadInt16(int16_t& value) { return ReadFixed(SaveStateFormat::Int16, value); }
        bool ReadInt32(int32_t& value) { return ReadFixed(SaveStateFormat::Int32, value); }
        bool ReadInt64(int64_t& value) { return ReadFixed(SaveStateFormat::Int64, value); }
        bool ReadUInt8(uint8_t& value) { return ReadFixed(SaveStateFormat::UInt8, value); }
        bool ReadUInt16(uint16_t& value) { return ReadFixed(SaveStateFormat::UInt16, value); }
        bool ReadUInt32(uint32_t& value) { return ReadFixed(SaveStateFormat::UInt32, value); }
        bool ReadUInt64(uint64_t& value) { return ReadFixed(SaveStateFormat::UInt64, value); }
        bool ReadLong(int32_t& value) { return ReadFixed(SaveStateFormat::Long, value); }
        bool ReadULong(uint32_t& value) { return ReadFixed(SaveStateFormat::ULong, value); }
        bool ReadFloat(float& value) { return ReadFixed(SaveStateFormat::Float, value); }
        bool ReadDouble(double& value) { return ReadFixed(SaveStateFormat::Double, value); }
        bool ReadVector2(b2Vec2& value);
        bool ReadVector4(b2Vec4& value);
        bool ReadFloatPair(FloatPair& value);

        void ReadString(std::string& value);
        void ReadBytes(void* data, uint32_t length);

        template <class T>
        void ReadRecord(T& value)
        {
            static_assert(std::is_trivially_copyable_v<T>, "a record is a plain value");
            ExpectTypeCode(SaveStateFormat::Record);
            ReadPayload(&value, static_cast<uint32_t>(sizeof(T)));
        }

        template <class T>
        void ReadSet(std::set<T>& values)
        {
            static_assert(std::is_trivially_copyable_v<T>, "set elements are plain values");
            ExpectTypeCode(SaveStateFormat::Set);
            values.clear();
            // Each element takes its code, its length and its bytes.
            const uint32_t count = ReadCount(1 + sizeof(uint32_t) + sizeof(T));
            for (uint32_t i = 0; i < count; ++i)
            {
                T value;
                ReadRecord(value);
                values.insert(value);
            }
        }

        template <class T>
        void ReadArray(std::vector<T>& values)
        {
            static_assert(std::is_trivially_copyable_v<T>, "array elements are plain values");
            ExpectTypeCode(SaveStateFormat::Array);
            const uint32_t count = ReadCount(sizeof(T), sizeof(uint32_t));
            values.resize(count);
            if (count != 0)
                ReadPayload(values.data(), static_cast<uint32_t>(count * sizeof(T)));
        }

        // Requires the barrier of the counter's value; then counts on.
        void ReadBarrier(uint32_t& counter);

        // A fixed kind's payload record alone, without its type code.
        template <class T>
        void ReadUntagged(T& value)
        {
            static_assert(std::is_trivially_copyable_v<T>, "untagged values are plain values");
            ReadPayload(&value, static_cast<uint32_t>(sizeof(T)));
        }

        std::size_t GetBytesLeft() const { return static_cast<std::size_t>(m_End - m_Cursor); }

    private:
        template <class T>
        bool ReadFixed(uint8_t code, T& value)
        {
            T stored;
            ExpectTypeCode(code);
            ReadPayload(&stored, static_cast<uint32_t>(sizeof(T)));
            if (stored == value)
                return false;
            value = stored;
            return true;
        }

        // Reads a UInt32 count record and refuses a count whose elements
        // (each at least elementSize bytes, plus overhead bytes once) cannot
        // fit in what is left.
        uint32_t ReadCount(std::size_t elementSize, std::size_t overhead = 0);
        void Take(void* data, std::size_t size);

        const char* m_Cursor;
        const char* m_End;
    };
}
