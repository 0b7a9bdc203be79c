#pragma once

namespace ZUtil
{
    // Entry index of the hue sequence 0, 1/2, 1/4, 3/4, 1/8, 3/8, ...: every
    // prefix is spread evenly around the colour circle. A fraction in [0, 1).
    float GetDistinctHueFraction(unsigned index);
    // The same entry in degrees.
    float GetDistinctHue(unsigned index);
}
