// The empty behaviour: it goes through a behaviour's steps and changes
// nothing: a character walking and jumping for 600 frames with it plays
// exactly as without it.
#include "GameplayScene.h"

#include "Framework/Components/AnimationInstance.h"
#include "Game/Behaviours/EmptyBehaviour.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using FenmoorTest::PlayerScene;

namespace
{
    // What a frame shows of the character and a crate it pushes.
    struct FrameRecord
    {
        // The hero's pose and velocity, the crate's position, the hero's state flags, and the name
        // and time of the animation shown.
        float x, y, angle, vx, vy, crateX, crateY;
        bool alive, visible, paused;
        std::string shown;
        float time;
    };

    // Builds the same scene in both runs; withEmpty only adds an EmptyBehaviour to the hero and to
    // the crate before loading.
    std::vector<FrameRecord> Play(bool withEmpty)
    {
        PlayerScene scene;
        scene.AddObject(50, 400.0f, 120.0f, 24.0f, 24.0f,
                        {{"physics", "Box"}, {"physicsType", "Dynamic"}, {"physicsDensity", "1"}});
        if (withEmpty)
        {
            scene.sketch.instances.front().object.behaviours.push_back(FenmoorTest::Behaviour(33, "EmptyBehaviour"));
            // back() is the crate added just above with id 50, the object checked through
            // Object(50) below.
            scene.sketch.instances.back().object.behaviours.push_back(FenmoorTest::Behaviour(51, "EmptyBehaviour"));
        }
        scene.Load(0);
        if (withEmpty)
        {
            // Checks made only with the behaviour: it is active, finds the hero's idle animation
            // and no walk animation.
            auto* empty = scene.hero->FindComponent<App::EmptyBehaviour>();
            EXPECT_TRUE(empty->IsActivated());
            EXPECT_NE(empty->GetIdleAnimation(), nullptr);
            EXPECT_EQ(empty->GetWalkAnimation(), nullptr);
            // The crate has no animation set at all.
            auto* crateEmpty = scene.Object(50)->FindComponent<App::EmptyBehaviour>();
            EXPECT_EQ(crateEmpty->GetIdleAnimation(), nullptr);
        }
        std::vector<FrameRecord> frames;
        // Right is held while (frame / 100) % 2 == 0, i.e. 0–99, 200–299 and 400–499; left in
        // 351–419, overlapping right in 400–419; up while frame % 90 < 12, e.g. 0–11 and 90–101.
        for (int frame = 0; frame < 600; ++frame)
        {
            scene.input->right = (frame / 100) % 2 == 0;
            scene.input->left = frame > 350 && frame < 420;
            scene.input->up = frame % 90 < 12;
            scene.Update();
            const App::InstanceEntity* hero = scene.hero;
            const App::InstanceEntity* crate = scene.Object(50);
            // The animation may be missing; its time then records as 0.
            const App::AnimationInstance* shown = hero->GetSpriteComponent()->GetAnimationInstance();
            frames.push_back({hero->GetX(), hero->GetY(), hero->GetAngle(), scene.Velocity().x, scene.Velocity().y,
                              crate->GetX(), crate->GetY(), hero->IsAlive(), hero->IsVisible(), hero->IsPaused(),
                              scene.Shown(), shown ? shown->GetTime() : 0.0f});
        }
        return frames;
    }
}

// Each field is compared exactly, floats included, frame by frame.
TEST(EmptyBehaviourTest, SixHundredFramesWithAndWithoutItAreIdentical)
{
    const std::vector<FrameRecord> without = Play(false);
    const std::vector<FrameRecord> with = Play(true);
    ASSERT_EQ(with.size(), without.size());
    for (std::size_t i = 0; i < with.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(with[i].x, without[i].x);
        EXPECT_EQ(with[i].y, without[i].y);
        EXPECT_EQ(with[i].angle, without[i].angle);
        EXPECT_EQ(with[i].vx, without[i].vx);
        EXPECT_EQ(with[i].vy, without[i].vy);
        EXPECT_EQ(with[i].crateX, without[i].crateX);
        EXPECT_EQ(with[i].crateY, without[i].crateY);
        EXPECT_EQ(with[i].alive, without[i].alive);
        EXPECT_EQ(with[i].visible, without[i].visible);
        EXPECT_EQ(with[i].paused, without[i].paused);
        EXPECT_EQ(with[i].shown, without[i].shown);
        EXPECT_EQ(with[i].time, without[i].time);
        // Stops at the first failing frame so one divergence is not reported for every frame after
        // it.
        if (::testing::Test::HasFailure())
            break;
    }
    // The character moved: the comparison means something.
    EXPECT_GT(without.back().x - without.front().x, 100.0f);
}
