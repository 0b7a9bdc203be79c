// How loud a sound is by where it plays against the layer's view: full
// within half the view's smaller side of its middle, a tenth at d² = 2s²,
// silent from d² = 4s².
#include "Framework/Entities/SoundPlayback.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(SoundAttenuationTest, TheGainFallsWithTheSquaredDistanceFromTheViewsMiddle)
{
    b2AABB view;
    view.lowerBound.Set(0.0f, 0.0f);
    view.upperBound.Set(200.0f, 100.0f); // s = 100, the smaller side
    const b2Vec2 centre(100.0f, 50.0f);
    const float s = 100.0f;
    struct Case
    {
        float d2; // in units of s²
        float gain;
    };
    const Case cases[] = {
        {0.0f, 1.0f},    {0.25f, 1.0f}, // within s/2
        {1.125f, 0.55f},                // half-way between 0.25 s² and 2 s²
        {2.0f, 0.1f},    {3.0f, 0.05f}, {4.0f, 0.0f}, {9.0f, 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.d2);
        const b2Vec2 point(centre.x + s * std::sqrt(c.d2), centre.y);
        EXPECT_NEAR(App::SoundPlayback::Attenuation(view, point), c.gain, 1e-4f);
    }
    // A layer without a camera has an empty view at the origin (its bounds
    // set, as the layer sets them: b2Vec2 leaves its own uninitialised):
    // nothing to attenuate by.
    b2AABB none;
    none.lowerBound.Set(0.0f, 0.0f);
    none.upperBound.Set(0.0f, 0.0f);
    EXPECT_EQ(App::SoundPlayback::Attenuation(none, b2Vec2(500.0f, 500.0f)), 1.0f);
}
