#pragma once
#include <box2d/b2_math.h>
#include <boost/random/mersenne_twister.hpp>

#include <cstdint>

namespace ZUtil
{
    // The Mersenne-twister source of random numbers. Draws go through
    // Boost.Random's distributions, whose results for a given engine output
    // differ from the standard library's: the same seed and the same calls give
    // the same numbers as every other build of the engine.
    class Random
    {
    public:
        typedef boost::random::mt19937 Generator;

        // Seeds with 5489, the generator's standard default seed.
        Random() = default;
        explicit Random(uint32_t seed) : m_Generator(seed) {}

        void Seed(uint32_t value) { m_Generator.seed(value); }

        // The next raw output, uniform over the whole unsigned 32-bit range.
        uint32_t Next() { return m_Generator(); }

        // Uniform in [min(a, b), max(a, b)], both ends included.
        int Range(int a, int b);
        // Uniform in [min(a, b), max(a, b)), the upper end excluded; a when a
        // equals b. An end that is not finite gives no draw: the result is NaN
        // when either end is NaN, else the lower end.
        float Range(float a, float b);

        // -1 or +1 with equal chance.
        int Sign() { return 1 - 2 * Range(0, 1); }
        // True with probability p: never for p <= 0, always for p >= 1.
        bool Chance(float p) { return p > Range(0.0f, 1.0f); }
        // A uniformly distributed point on the unit sphere.
        b2Vec3 OnSphere();

        Generator& GetGenerator() { return m_Generator; }

    private:
        Generator m_Generator;
    };
}
