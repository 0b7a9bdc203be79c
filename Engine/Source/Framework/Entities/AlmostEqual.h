#pragma once
#include <cstdint>
#include <cstring>

namespace App
{
    // Two floats are almost equal when their bit patterns, read as
    // sign-and-magnitude integers on one ordered line (+0 and -0 coincide),
    // are at most 100 apart: changes smaller than that are ignored. Inline:
    // every setter of a moving object asks it.
    inline bool AlmostEqual(float a, float b)
    {
        auto ordered = [](float value) {
            uint32_t bits;
            std::memcpy(&bits, &value, sizeof(bits));
            const int64_t magnitude = bits & 0x7FFFFFFFu;
            return (bits & 0x80000000u) != 0 ? -magnitude : magnitude;
        };
        const int64_t difference = ordered(a) - ordered(b);
        return difference <= 100 && difference >= -100;
    }
}
