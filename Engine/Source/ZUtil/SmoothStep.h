#pragma once

namespace ZUtil
{
    // The cubic ease 3t² − 2t³: leaves 0 and arrives at 1 with zero slope,
    // so a move eased by it neither jumps at its start nor bumps at its end.
    // Written once so that every eased move rounds the same way.
    inline float SmoothStep(float t) { return t * t * (3.0f - 2.0f * t); }
}
