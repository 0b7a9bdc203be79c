/*
 * Keeps the last eight sensor samples and turns them into a mean once per frame. AddSample only
 * stores, so GetValue changes only when Update runs.
 */
#include "ZEngine/Input/SensorAverager.h"

namespace ZEngine
{
    void SensorAverager::AddSample(const b2Vec3& sample)
    {
        m_LastSample = sample;
        m_Samples.push_back(sample);
        while (m_Samples.size() > WindowSize)
            m_Samples.pop_front();
    }

    void SensorAverager::Update(const ZUtil::TimeStep&)
    {
        b2Vec3 sum(0.0f, 0.0f, 0.0f);
        for (const b2Vec3& sample : m_Samples)
        {
            sum.x += sample.x;
            sum.y += sample.y;
            sum.z += sample.z;
        }
        // With no samples the mean stays at zero; two samples (1,0,0) and (3,0,0) give (2,0,0).
        if (!m_Samples.empty())
        {
            float factor = 1.0f / static_cast<float>(m_Samples.size());
            sum.x *= factor;
            sum.y *= factor;
            sum.z *= factor;
        }
        m_Mean = sum;
    }
}
