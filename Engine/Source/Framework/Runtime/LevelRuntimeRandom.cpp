// The level's random numbers and the seed tests fix for them.
#include "Framework/Runtime/LevelRuntime.h"

#include <ctime>

namespace App
{
    namespace
    {
        std::optional<uint32_t>& SeedForNewLevels()
        {
            static std::optional<uint32_t> seed;
            return seed;
        }
    }

    void LevelRuntime::SetSeedForNewLevels(std::optional<uint32_t> seed) { SeedForNewLevels() = seed; }

    uint32_t LevelRuntime::ChooseSeed()
    {
        // The calendar time in seconds, truncated to 32 bits.
        return SeedForNewLevels().value_or(static_cast<uint32_t>(std::time(nullptr)));
    }
}
