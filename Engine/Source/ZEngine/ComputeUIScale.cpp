#include "ZEngine/ComputeUIScale.h"

#include <algorithm>
#include <cmath>

namespace ZEngine
{
    float ComputeUIScale(const b2Vec2& size)
    {
        const float m = std::min(size.x, size.y);
        if (m >= 600.0f && m <= 640.0f)
            return 2.0f;
        if (m >= 480.0f && m < 600.0f)
            return 1.5f;
        float scale = m / 320.0f;
        if (m >= 320.0f)
            scale = std::floor(scale);
        // Also catches a NaN side, which compares false everywhere above.
        return scale >= 1.0f ? scale : 1.0f;
    }
}
