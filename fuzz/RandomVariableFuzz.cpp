#include "Framework/RandomVariable.h"
#include "ZUtil/Random.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    App::RandomVariable v = App::RandomVariable::Constant(1.0f);
    v.Parse(text);

    const float low = v.GetMinimum();
    const float mean = v.GetMean();
    const float high = v.GetMaximum();
    // Whatever parsed, the summary figures are ordered (NaN compares false).
    if (!std::isnan(low) && !std::isnan(high) && std::isfinite(mean) && std::isfinite(high - low) &&
        (low > mean || mean > high))
        std::abort();

    // Draws stay within a uniform's ends; an unset variable gives the fallback.
    ZUtil::Random random(static_cast<uint32_t>(size));
    for (int i = 0; i < 4; ++i)
    {
        const float x = v.Sample(random, 0.125f);
        if (!v.IsSet() && x != 0.125f)
            std::abort();
        if (text.rfind("uniform(", 0) == 0 && std::isfinite(low) && std::isfinite(high) && low < high &&
            (x < low || x >= high))
            std::abort();
    }
    return 0;
}
