// The user's keys reaching a player character through the running game:
// window keys into the application, the buffered keyboard, the level's
// named actions, the character's input and its moves.
#include "FrameworkTestSupport.h"
#include "GameplayLevel.h"
#include "LevelSketch.h"

#include "DataBuilder/PlayerDataRules.h"
#include "Framework/Entities/InstanceEntity.h"
#include "Framework/FrameworkHooks.h"
#include "Framework/Runtime/LevelRuntime.h"
#include "Framework/Runtime/ProjectRuntime.h"
#include "Game/Behaviours/PlayerUserInput.h"
#include "ZEngine/Input/InputCodes.h"

#include "GLTestContext.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <vector>

namespace
{
    namespace DB = Fenmoor::DataBuilder;
    namespace Keys = ZEngine::Keys;

    // The character's instance id is used both in the sketch and to find the entity at run time.
    constexpr uint64_t Hero = 30;

    class PlayerUserInputTest : public testing::Test
    {
    protected:
        // Skips the whole test: a skip inside a helper would return only
        // from the helper.
        void SetUp() override { FENMOOR_REQUIRE_DISPLAY(); }

        // Start builds a project whose start level 500 is read from "play.plevel", writes that
        // level, starts the app and runs 30 frames. Only after that does it register the per-frame
        // recorder, so m_Answers holds one entry per later frame.
        void Start(bool withActions)
        {
            if (!FenmoorTest::GLTestContext::DisplayAvailable())
                GTEST_SKIP() << "no X display";
            DB::ProjectRecord project;
            project.id = 1;
            project.properties = {{"startLevel", "500"}};
            DB::LevelEntryRecord entry;
            entry.id = 500;
            entry.levelFile = "play.plevel";
            project.levels = {entry};
            m_Rig = std::make_unique<FenmoorTest::ProjectApp>(project);

            FenmoorTest::LevelSketch sketch;
            sketch.AddLayout(10);
            // With InputHelper on the layout, the level has named actions. The Escape test shows
            // that without it the movement, jump and action keys do nothing.
            if (withActions)
                sketch.layouts.back().behaviours.push_back(FenmoorTest::Behaviour(11, "InputHelper"));
            sketch.AddLayer(20, 10);
            // This is a segment at y 100 spanning x from -4000 to 4000, lying under the character
            // placed at (200, 116).
            sketch.collisionShapes.push_back({1, 40, false, {{-4000, 100}, {4000, 100}}});
            sketch.AddInstance(Hero, 20,
                               DB::PlayerBodyProperties(200.0f, 116.0f), 1);
            // The jump settings match the first row of the setup tests, so the horizontal speed is
            // 158.11.
            sketch.instances.back().object.behaviours = {
                FenmoorTest::Behaviour(31, "Player", {{"jumpHeight", "100"}, {"maxJumpWidth", "200"}}),
                FenmoorTest::Behaviour(32, "PlayerUserInput")};
            m_Rig->WriteLevel("play.plevel", sketch.ToLevelFile());
            m_Rig->Start();
            Frames(30);
            ASSERT_NE(Character(), nullptr);
            // The answers as the level's update sees them, once a frame.
            Character()->GetRuntime()->AddUpdateListener(
                [this](const ZUtil::TimeStep&) {
                    // The input component is looked up on each update instead of being captured
                    // once.
                    App::PlayerUserInput* input = Input();
                    m_Answers.push_back({input->GetHorizontalDirection(), input->IsJumpHeld(),
                                         input->WasActionPressed(), input->WasRestartPressed(),
                                         input->WasExitPressed()});
                },
                0);
        }

        // One frame's readings of the character's input, taken inside the level update.
        struct Answers
        {
            int32_t direction;
            bool jump, action, restart, exit;
        };
        // The answers of the next frame.
        Answers Frame()
        {
            Frames(1);
            // Frames(1) runs one update, which appends one entry. The entry is only there once
            // Start has registered the recorder.
            return m_Answers.back();
        }

        void Frames(int count)
        {
            for (int i = 0; i < count; ++i)
            {
                m_Rig->Frame();
                // The clock advances 1/60 s per frame, and key events are stamped with it.
                m_Time += 1.0f / 60.0f;
            }
        }
        // Keys enter as window events to the application, not to the character directly.
        void Press(int32_t key) { m_Rig->App().OnKeyPressed(key, m_Time); }
        void Release(int32_t key) { m_Rig->App().OnKeyReleased(key, m_Time); }

        App::InstanceEntity* Character() const
        {
            App::ProjectRuntime* project = App::GetRunningProject();
            // Returns null when no project is running or it has no current level.
            App::LevelRuntime* level = project ? project->GetCurrentLevel() : nullptr;
            return level ? level->FindEntity<App::InstanceEntity>(App::EntityId::FromValue(Hero)) : nullptr;
        }
        App::PlayerUserInput* Input() const { return Character()->FindComponent<App::PlayerUserInput>(); }

        std::unique_ptr<FenmoorTest::ProjectApp> m_Rig;
        float m_Time = 0.0f;
        std::vector<Answers> m_Answers;
    };
}

// Holding both left and right gives right (1). Up or 'w' sets jump without changing the direction.
TEST_F(PlayerUserInputTest, HeldKeysGiveTheDirectionAndTheJumpRightWinning)
{
    Start(true);
    struct Row
    {
        std::initializer_list<int32_t> keys;
        int32_t direction;
        bool jump;
    };
    const Row rows[] = {
        {{}, 0, false},
        {{'d'}, 1, false},
        {{Keys::Right}, 1, false},
        {{'a'}, -1, false},
        {{Keys::Left}, -1, false},
        {{'a', 'd'}, 1, false},
        {{Keys::Right, 'a'}, 1, false},
        {{'w'}, 0, true},
        {{Keys::Up, 'a'}, -1, true},
    };
    for (const Row& row : rows)
    {
        for (int32_t key : row.keys)
            Press(key);
        const Answers answers = Frame();
        EXPECT_EQ(answers.direction, row.direction);
        EXPECT_EQ(answers.jump, row.jump);
        for (int32_t key : row.keys)
            Release(key);
        // One frame after release clears the held keys, so the next row starts from nothing.
        Frames(1);
    }
}

// 'e', Return and keypad Enter are the action, and 'q' is restart. Each must answer only on the
// frame the key went down.
TEST_F(PlayerUserInputTest, ActionRestartAndExitAnswerOnTheStepTheKeyWentDown)
{
    Start(true);
    struct Row
    {
        int32_t key;
        bool action, restart, exit;
    };
    const Row rows[] = {
        {'e', true, false, false},
        {Keys::Return, true, false, false},
        {Keys::KeypadEnter, true, false, false},
        {'q', false, true, false},
    };
    for (const Row& row : rows)
    {
        Press(row.key);
        Answers answers = Frame();
        EXPECT_EQ(answers.action, row.action) << row.key;
        EXPECT_EQ(answers.restart, row.restart) << row.key;
        EXPECT_FALSE(answers.exit);
        // The key is still held, so the second frame must report no new press.
        answers = Frame();
        EXPECT_FALSE(answers.action || answers.restart) << "held, not pressed again";
        Release(row.key);
        Frames(1);
    }
}

TEST_F(PlayerUserInputTest, EscapeIsTheExitAlsoInALevelWithoutActions)
{
    // There is no InputHelper here, so 'd', 'w' and 'e' give no direction, jump or action, but
    // Escape still reports the exit.
    Start(false);
    Press('d');
    Press('w');
    Press('e');
    const Answers none = Frame();
    EXPECT_EQ(none.direction, 0);
    EXPECT_FALSE(none.jump || none.action || none.restart || none.exit);
    Press(Keys::Escape);
    EXPECT_TRUE(Frame().exit);
}

TEST_F(PlayerUserInputTest, AKeyPressedBeforeAFrameMovesTheCharacterInThatFrame)
{
    Start(true);
    const float start = Character()->GetX();
    Press('d');
    Frames(1);
    // A key pressed before a frame moves the character by one frame's worth of horizontal speed:
    // 158.11/60 ≈ 2.64 units.
    EXPECT_NEAR(Character()->GetX() - start, 158.11f / 60.0f, 0.1f);
    // The horizontal scale shows the facing: 1 after moving right, -1 once left is pressed.
    EXPECT_EQ(Character()->GetScaleX(), 1.0f);
    Release('d');
    Press('a');
    Frames(1);
    EXPECT_EQ(Character()->GetScaleX(), -1.0f);
}
