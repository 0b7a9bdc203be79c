#include "ZUtil/Random.h"

#include <boost/random/uniform_int_distribution.hpp>
#include <boost/random/uniform_real_distribution.hpp>

#include <cmath>
#include <limits>
#include <utility>

namespace ZUtil
{
    int Random::Range(int a, int b)
    {
        if (a == b)
            return a;
        if (b < a)
            std::swap(a, b);
        return boost::random::uniform_int_distribution<int>(a, b)(m_Generator);
    }

    float Random::Range(float a, float b)
    {
        if (a == b)
            return a;
        // Boost's draw loops until the result falls below the upper end, which
        // never happens with a NaN or infinite end.
        if (std::isnan(a) || std::isnan(b))
            return std::numeric_limits<float>::quiet_NaN();
        float lo = a < b ? a : b;
        float hi = a < b ? b : a;
        if (std::isinf(lo) || std::isinf(hi))
            return lo;

        // Halving keeps the span within float range for the widest intervals.
        if (hi * 0.5f - lo * 0.5f > 1.7014117e38f)
            return 2.0f * boost::random::uniform_real_distribution<float>(lo * 0.5f, hi * 0.5f)(m_Generator);
        return boost::random::uniform_real_distribution<float>(lo, hi)(m_Generator);
    }

    b2Vec3 Random::OnSphere()
    {
        const float u = Range(0.0f, 1.0f);
        const float v = Range(0.0f, 1.0f);
        const float phi = 6.2831855f * u;
        const float theta = std::acos(2.0f * v - 1.0f);
        const float sinTheta = std::sin(theta);
        return b2Vec3(std::cos(phi) * sinTheta, std::sin(phi) * sinTheta, std::cos(theta));
    }
}
