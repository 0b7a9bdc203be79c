/*
 * Checks that keyboard changes reported between two frames are each shown for a whole frame. The
 * registry queues presses and releases, and a BufferedKeyboardInput registered on it shows one
 * change per Update, with held steps per key and a search for the newest held key. PlayFrames
 * replays a letter script per frame through a registry in the application's order. Describe turns
 * the key's state into one short word per frame, so each case compares a whole run at once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Framework/Input/BufferedKeyboardInput.h"
#include "ZEngine/Input/KeyboardObserverRegistry.h"
#include "ZUtil/TimeStep.h"

using App::BufferedKeyboardInput;
using ZEngine::KeyboardObserverRegistry;

namespace
{
    const ZUtil::TimeStep Step(1.0f / 60.0f, 1, 1.0f / 60.0f, 1.0f);

    // One letter per thing the window reports between two frames:
    // 'p' press, 'r' release, 'f' focus lost.
    using FrameEvents = std::string;

    // What a reader sees in a frame: "P<held>" the frame of the press,
    // "D<held>" held, "R" the frame of the release, "U" up.
    std::string Describe(const BufferedKeyboardInput::KeyState& key)
    {
        if (key.WasPressed())
            return "P" + std::to_string(key.GetHeldSteps());
        if (key.IsDown())
            return "D" + std::to_string(key.GetHeldSteps());
        std::string text = key.WasReleased() ? "R" : "U";
        // An up key should report -1 held steps; any other value is appended so a wrong count
        // shows in the mismatch message.
        if (key.GetHeldSteps() != -1)
            text += "?held=" + std::to_string(key.GetHeldSteps());
        return text;
    }

    // Plays the frames through the registry as the application would: the
    // events of a frame, then the reads of the frame's tasks, then Update.
    std::vector<std::string> PlayFrames(const std::vector<FrameEvents>& frames, int32_t key = 'j')
    {
        KeyboardObserverRegistry registry;
        BufferedKeyboardInput input(&registry);
        std::vector<std::string> seen;
        // Time advances by one step per frame, so every event inside a frame carries that frame's
        // time.
        float time = 0.0f;
        for (const FrameEvents& events : frames)
        {
            for (char e : events)
            {
                if (e == 'p')
                    registry.OnKeyPressed(key, time);
                else if (e == 'r')
                    registry.OnKeyReleased(key, time);
                else if (e == 'f')
                    registry.ReleaseAll(time);
            }
            // The read comes before Update, as a frame's tasks would read, so the first frame of a
            // press already shows it with 0 held steps.
            seen.push_back(Describe(input.GetKey(key)));
            registry.Update(Step);
            time += 1.0f / 60.0f;
        }
        return seen;
    }
}

TEST(BufferedKeyboardInput, EveryChangeIsShownForAWholeFrame)
{
    struct Case
    {
        const char* name;
        std::vector<FrameEvents> frames;
        std::vector<std::string> expected;
    };
    // In the waiting case the press reported in the second frame is only shown in the third, after
    // the queued release has had its own frame; in the auto-repeat case presses while the key is
    // already down add no change, so 'pp' is one press.
    const Case cases[] = {
        {"held for three frames", {"p", "", "", "r", ""}, {"P0", "D1", "D2", "R", "U"}},
        {"press and release between two frames", {"pr", "", ""}, {"P0", "R", "U"}},
        {"press, release, press", {"prp", "", "", "", "r", ""}, {"P0", "R", "P0", "D1", "R", "U"}},
        {"two clicks in one frame", {"prpr", "", "", "", ""}, {"P0", "R", "P0", "R", "U"}},
        {"a press arriving while a release is on show waits", {"pr", "p", "", "r"}, {"P0", "R", "P0", "R"}},
        {"auto-repeat changes nothing", {"pp", "p", "pr", ""}, {"P0", "D1", "R", "U"}},
        {"release without press", {"r", "", "p"}, {"U", "U", "P0"}},
        {"focus lost while held", {"p", "", "f", ""}, {"P0", "D1", "R", "U"}},
        {"focus lost in the frame of the press", {"pf", "", "r"}, {"P0", "R", "U"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, PlayFrames(c.frames)) << c.name;
}

TEST(BufferedKeyboardInput, StateQueries)
{
    KeyboardObserverRegistry registry;
    BufferedKeyboardInput input(&registry);

    const auto& untouched = input.GetKey('q');
    EXPECT_TRUE(untouched.IsUp());
    EXPECT_FALSE(untouched.WasPressed());
    EXPECT_FALSE(untouched.WasReleased());
    EXPECT_FALSE(untouched.HasChanged());
    EXPECT_TRUE(untouched.WasUp());
    // Held steps are -1 while a key is up, 0 in the frame of its press, and count up by one per
    // Update while it stays down.
    EXPECT_EQ(-1, untouched.GetHeldSteps());

    registry.OnKeyPressed('q', 0);
    const auto& key = input.GetKey('q');
    // Before any Update the press is the current change: the key is down while its previous state
    // is still up.
    EXPECT_TRUE(key.IsDown() && key.WasUp() && !key.WasDown() && key.HasChanged());
    registry.Update(Step);
    EXPECT_TRUE(key.IsDown() && key.WasDown() && !key.WasUp() && !key.HasChanged());
}

TEST(BufferedKeyboardInput, NewestHeldKey)
{
    KeyboardObserverRegistry registry;
    BufferedKeyboardInput input(&registry);

    int32_t found = 12345;
    // With no key held the search returns null and leaves found at 12345.
    EXPECT_EQ(nullptr, input.FindNewestHeldKey(found));
    EXPECT_EQ(12345, found);

    registry.OnKeyPressed('z', 0);
    for (int frame = 0; frame < 3; ++frame)
        registry.Update(Step);
    registry.OnKeyPressed('m', 0);
    registry.Update(Step);
    registry.Update(Step);
    // 'z' held 5 steps, 'm' held 2.
    const auto* newest = input.FindNewestHeldKey(found);
    ASSERT_NE(nullptr, newest);
    EXPECT_EQ('m', found);
    EXPECT_EQ(2, newest->GetHeldSteps());

    // Equal held steps: the lower key code.
    registry.OnKeyPressed('d', 0);
    registry.OnKeyPressed('c', 0);
    // 'd' and 'c' are both pressed in the same frame with 0 held steps; 'c' has the lower code, so
    // it is returned.
    EXPECT_EQ(&input.GetKey('c'), input.FindNewestHeldKey(found));
    EXPECT_EQ('c', found);
}

TEST(BufferedKeyboardInput, UnregistersWhenDestroyed)
{
    KeyboardObserverRegistry registry;
    {
        // This input is destroyed before any event, so the press below must reach only the second
        // input, which counts one held step after one Update.
        BufferedKeyboardInput gone(&registry);
    }
    BufferedKeyboardInput input(&registry);
    registry.OnKeyPressed('a', 0);
    registry.Update(Step);
    EXPECT_EQ(1, input.GetKey('a').GetHeldSteps());
}
