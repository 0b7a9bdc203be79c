/*
 * Checks that joystick reports reaching a registry are buffered so each frame's readers see one
 * button change at a time. It also covers axes, the joystick count, the newest held button and
 * releases on focus loss. A BufferedJoystickInput registers with the registry it is given: the
 * registry's On… calls queue changes, and each Update moves the buffer on by one frame. The tests
 * keep the references returned by GetButton and GetAxis and read them again after each Update, so
 * those references stay valid across frames.
 */
#include <gtest/gtest.h>

#include "Framework/Input/BufferedJoystickInput.h"
#include "ZEngine/Input/InputCodes.h"
#include "ZEngine/Input/JoystickObserverRegistry.h"
#include "ZUtil/TimeStep.h"

using App::BufferedJoystickInput;
using ZEngine::JoystickObserverRegistry;
namespace Axes = ZEngine::JoystickAxes;

namespace
{
    const ZUtil::TimeStep Step(1.0f / 60.0f, 1, 1.0f / 60.0f, 1.0f);
}

// Buttons are buffered like keys: the four changes of a double click inside
// one frame are shown over four frames, on that joystick only.
TEST(BufferedJoystickInput, ButtonChangesAreShownOnePerFrame)
{
    JoystickObserverRegistry registry;
    BufferedJoystickInput input(&registry);

    registry.OnButtonPressed(1, 2, 0);
    registry.OnButtonReleased(1, 2, 0);
    registry.OnButtonPressed(1, 2, 0);
    registry.OnButtonReleased(1, 2, 0);

    const auto& button = input.GetButton(1, 2);
    const auto& sameIndexOtherPad = input.GetButton(0, 2);
    std::vector<std::string> seen;
    // Five reads for four queued changes: by the fifth frame nothing is left in the queue and the
    // button shows up.
    for (int frame = 0; frame < 5; ++frame)
    {
        seen.push_back(button.WasPressed() ? "P" : button.WasReleased() ? "R" : button.IsDown() ? "D" : "U");
        EXPECT_TRUE(sameIndexOtherPad.IsUp() && !sameIndexOtherPad.HasChanged());
        registry.Update(Step);
    }
    EXPECT_EQ((std::vector<std::string>{"P", "R", "P", "R", "U"}), seen);
}

TEST(BufferedJoystickInput, AxesShowTheLastReportAndTheValueAtTheEndOfLastFrame)
{
    JoystickObserverRegistry registry;
    BufferedJoystickInput input(&registry);

    const auto& axis = input.GetAxis(0, Axes::X);
    EXPECT_EQ(-1.0f, axis.GetCurrent());    // never reported: not zero
    EXPECT_EQ(-1.0f, axis.GetPrevious());

    registry.OnAxisMoved(0, Axes::X, 20.0f, 0);
    registry.OnAxisMoved(0, Axes::X, 60.0f, 0);
    EXPECT_EQ(60.0f, axis.GetCurrent());
    // The current value follows each report at once, while the previous value only moves on
    // Update, so the report of 20 in the same frame is never seen by a reader.
    EXPECT_EQ(-1.0f, axis.GetPrevious());
    registry.Update(Step);
    EXPECT_EQ(60.0f, axis.GetPrevious());
    registry.OnAxisMoved(0, Axes::X, 0.0f, 0);
    EXPECT_EQ(0.0f, axis.GetCurrent());
    EXPECT_EQ(60.0f, axis.GetPrevious());
}

TEST(BufferedJoystickInput, JoystickCountFollowsTheHighestIndexReported)
{
    JoystickObserverRegistry registry;
    BufferedJoystickInput input(&registry);
    EXPECT_EQ(0, input.GetJoystickCount());
    registry.OnButtonPressed(3, 0, 0);
    // The count is the highest reported index plus one: a report on joystick 3 gives 4, and later
    // reports on lower indices or releases do not shrink it.
    EXPECT_EQ(4, input.GetJoystickCount());
    registry.OnAxisMoved(1, Axes::Y, 50.0f, 0);
    registry.OnButtonReleased(3, 0, 0);
    EXPECT_EQ(4, input.GetJoystickCount());
    registry.OnAxisMoved(5, Axes::PadY, 100.0f, 0);
    EXPECT_EQ(6, input.GetJoystickCount());
    input.GetButton(9, 0);    // a query is not a report
    EXPECT_EQ(6, input.GetJoystickCount());
}

TEST(BufferedJoystickInput, NewestHeldButton)
{
    JoystickObserverRegistry registry;
    BufferedJoystickInput input(&registry);

    int joystick = -7, button = -7;
    // With nothing held the search returns null and leaves both out-parameters at -7.
    EXPECT_EQ(nullptr, input.FindNewestHeldButton(joystick, button));
    EXPECT_EQ(-7, joystick);
    EXPECT_EQ(-7, button);

    registry.OnButtonPressed(0, 4, 0);
    for (int frame = 0; frame < 3; ++frame)
        registry.Update(Step);
    registry.OnButtonPressed(1, 1, 0);
    registry.Update(Step);
    registry.Update(Step);

    // Joystick 0's button has been held five steps and joystick 1's two; the one held the fewest
    // steps is the newest.
    const auto* newest = input.FindNewestHeldButton(joystick, button);
    ASSERT_NE(nullptr, newest);
    EXPECT_EQ(1, joystick);
    EXPECT_EQ(1, button);
    EXPECT_EQ(2, newest->GetHeldSteps());
}

// A focus loss releases held buttons through the registry; the release is
// queued like any other, so the press of the same frame is still seen.
TEST(BufferedJoystickInput, FocusLossReleasesHeldButtons)
{
    JoystickObserverRegistry registry;
    BufferedJoystickInput input(&registry);
    registry.OnButtonPressed(0, 0, 0);
    registry.ReleaseAll(0);

    const auto& button = input.GetButton(0, 0);
    EXPECT_TRUE(button.WasPressed());
    registry.Update(Step);
    EXPECT_TRUE(button.WasReleased());
    registry.Update(Step);
    EXPECT_TRUE(button.IsUp() && !button.HasChanged());

    int joystick = 0, index = 0;
    // After the queued release has had its frame nothing is held, so the search finds nothing.
    EXPECT_EQ(nullptr, input.FindNewestHeldButton(joystick, index));
}
