#pragma once
#include <cstdint>
#include <limits>

namespace ZUtil
{
    // Sums and differences of 32-bit integers that data can carry to the
    // ends of the range (z orders, order keys): worked in 64 bits and held at
    // the nearer end of the 32-bit range, where plain int arithmetic would
    // overflow. Within the range the result is the exact one.
    constexpr int32_t ClampToInt32(int64_t value)
    {
        if (value < std::numeric_limits<int32_t>::min())
            return std::numeric_limits<int32_t>::min();
        if (value > std::numeric_limits<int32_t>::max())
            return std::numeric_limits<int32_t>::max();
        return static_cast<int32_t>(value);
    }

    constexpr int32_t SaturatingAdd(int32_t a, int32_t b)
    {
        return ClampToInt32(static_cast<int64_t>(a) + static_cast<int64_t>(b));
    }

    constexpr int32_t SaturatingSubtract(int32_t a, int32_t b)
    {
        return ClampToInt32(static_cast<int64_t>(a) - static_cast<int64_t>(b));
    }
}
