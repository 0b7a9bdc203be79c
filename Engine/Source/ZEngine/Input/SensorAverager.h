#pragma once
#include <cstddef>
#include <deque>

#include <box2d/b2_math.h>

namespace ZUtil
{
    class TimeStep;
}

namespace ZEngine
{
    // Smooths jittery three-axis sensor readings: the mean of the latest
    // samples, recomputed once per frame so every reader in a frame agrees.
    class SensorAverager
    {
    public:
        static constexpr size_t WindowSize = 8;

        void AddSample(const b2Vec3& sample);
        void Update(const ZUtil::TimeStep& step);

        b2Vec3 GetValue() const { return m_Mean; }
        b2Vec3 GetRawValue() const { return m_LastSample; }

    private:
        b2Vec3 m_LastSample{0.0f, 0.0f, 0.0f};
        b2Vec3 m_Mean{0.0f, 0.0f, 0.0f};
        std::deque<b2Vec3> m_Samples;
    };
}
