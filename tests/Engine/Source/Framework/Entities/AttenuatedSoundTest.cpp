// A sound played attenuated reaches the sound manager at the square of the
// distance gain times the caller's volume, measured against the view of the
// object's layer.
#include "GameplayRig.h"
#include "Framework/Entities/LevelLayerEntity.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
    constexpr uint64_t Camera = 50;
}

TEST(AttenuatedSoundTest, TheSquaredGainTimesTheVolumeReachesTheSoundManager)
{
    FenmoorTest::GameplayRig rig;
    FenmoorTest::LevelSketch level = FenmoorTest::HeroLevel("Meadow", FenmoorTest::PlayerScene::DefaultJump(),
                                                            {{"mainCamera", std::to_string(Camera)}});
    FenmoorTest::AddRigObject(level, Camera, 200.0f, 200.0f, 0.0f, 0.0f, {}, 4);
    if (!rig.Start({{1, "meadow.plevel", level}}))
        GTEST_SKIP() << "no X display";
    App::InstanceEntity* hero = rig.HeroObject();
    ASSERT_NE(hero, nullptr);
    // The 64 x 64 window shows 64 x 64 units: s = 64.
    const b2AABB view = hero->GetLayer()->GetViewRect();
    ASSERT_FLOAT_EQ(view.upperBound.x - view.lowerBound.x, 64.0f);
    ASSERT_FLOAT_EQ(view.upperBound.y - view.lowerBound.y, 64.0f);
    const b2Vec2 centre = view.GetCenter();

    const struct
    {
        float d2; // squared distance from the view's centre, in s²
        float volume;
    } cases[] = {
        {0.0f, 0.8f},             // g = 1
        {1.125f, 0.55f * 0.55f * 0.8f}, // half-way from s²/4 to 2s²: g = 0.55
        {3.0f, 0.05f * 0.05f * 0.8f},   // half-way from 2s² to 4s²: g = 0.05
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.d2);
        const std::size_t before = rig.Sounds("jump").size();
        hero->PlaySoundAttenuatedAt("jump", 0.8f, centre.x + 64.0f * std::sqrt(c.d2), centre.y);
        const std::vector<FenmoorTest::SoundPlay> plays = rig.Sounds("jump");
        ASSERT_EQ(plays.size(), before + 1);
        EXPECT_NEAR(plays.back().volume, c.volume, 1e-5f);
        // The sound itself plays where the object is.
        EXPECT_FLOAT_EQ(plays.back().position.x, hero->GetX());
    }
}
