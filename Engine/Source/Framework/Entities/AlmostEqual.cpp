/*
 * Compares two floats by how far apart their bit patterns lie once they are mapped onto one signed
 * integer line.
 */
#include "Framework/Entities/AlmostEqual.h"

#include <cstdint>

#include <cstring>

namespace App
{
    namespace
    {
        int64_t OrderedBits(float value)
        {
            uint32_t bits = 0;
            std::memcpy(&bits, &value, sizeof(bits));
            // Example: -0.0f gives -0, the same as +0.0f; -1.0f gives the negation of 1.0f's
            // value.
            const int64_t magnitude = bits & 0x7FFFFFFFu;
            return (bits & 0x80000000u) != 0 ? -magnitude : magnitude;
        }
    }

    bool AlmostEqual(float a, float b)
    {
        const int64_t difference = OrderedBits(a) - OrderedBits(b);
        return difference <= 100 && difference >= -100;
    }
}
