#pragma once
#include "Framework/UI/Pages/RoundHalfAway.h"

#include <cstdint>

namespace App
{
    // No menu has a million pages. Page numbers from data are held within
    // this many pages of page 0 when they are read, and a page is held there
    // again before it becomes a whole number: beyond it a float soon has no
    // whole numbers one apart, and beyond the int range no integer value.
    constexpr float PageLimit = 1.0e6f;

    // The page held within ±PageLimit. NaN, which lies nowhere, becomes
    // -PageLimit, a page no real menu shows.
    inline float LimitPage(float page)
    {
        if (page > PageLimit)
            return PageLimit;
        if (page >= -PageLimit)
            return page;
        return -PageLimit;
    }

    // The whole page a page number stands for: the nearest one, halves away
    // from zero, within ±PageLimit.
    inline int32_t WholePage(float page) { return static_cast<int32_t>(RoundHalfAway(LimitPage(page))); }
}
