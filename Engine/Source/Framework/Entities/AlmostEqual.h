#pragma once

namespace App
{
    // Two floats are almost equal when their bit patterns, read as
    // sign-and-magnitude integers on one ordered line (+0 and -0 coincide),
    // are at most 100 apart: changes smaller than that are ignored.
    bool AlmostEqual(float a, float b);
}
