#pragma once
#include <cstdint>

// The saved-state stream: an in-memory byte vector of typed records, never
// written to a file. Values are stored as they lie in memory (little-endian).
//
//   tagged record   u8 type code, u32 payload length, payload
//   payload record  u32 length, payload (the composite kinds' parts)
//
//   String (16)  UInt32 record of the byte count, then a payload record of
//                the characters unless the count is 0
//   Record (17)  one payload record of a trivially copyable value
//   Set (19)     UInt32 record of the count, then every element as a Record
//   Array (21)   UInt32 record of the count, then one payload record of all
//                elements back to back unless the count is 0
//   Bytes (22)   one payload record
//
//   saveable frame  UInt32 start marker, Int32 id, Int32 order, [state],
//                   UInt32 end marker, Int32 id, Int32 order
//   saved level     UInt32 mask, UInt32 ids hash, then per saveable its frame
//                   and a UInt32 barrier
namespace App::SaveStateFormat
{
    enum TypeCode : uint8_t
    {
        Bool = 0,
        Int8 = 1,
        Int16 = 2,
        Int32 = 3,
        Int64 = 4,
        UInt8 = 5,
        UInt16 = 6,
        UInt32 = 7,
        UInt64 = 8,
        // The data's 32-bit long, kept apart from Int32 and UInt32.
        Long = 9,
        ULong = 10,
        Float = 11,
        Double = 12,
        Vector2 = 13,
        Vector4 = 14,
        FloatPair = 15,
        String = 16,
        Record = 17,
        Set = 19,
        Array = 21,
        Bytes = 22,
    };

    constexpr uint32_t StartMarker = 0x5AFE57A7u;
    constexpr uint32_t EndMarker = 0x5AFE0E4Du;

    // The barrier after the n-th saveable of a save (n from 0).
    constexpr uint32_t Barrier(uint32_t counter) { return 0xBA441E40u ^ (counter * 0x9E3779B9u); }

    // The mask bit whose saves visit only the saveables that have it.
    constexpr uint32_t CategoryFourBit = 4;
}
