/*
 * Feeds raw joystick reports to a JoystickObserverRegistry and checks a recording observer's log.
 * Only changes of an axis value or a button state get through, and they are kept apart for each
 * joystick. ReleaseAll ends held buttons and leaves axes alone.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "RecordingObservers.h"
#include "ZEngine/Input/InputCodes.h"

using namespace ZEngine;
using InputTest::Log;
using InputTest::RecordingJoystickObserver;

TEST(JoystickObserverRegistry, AxisChangesOnlyArePassedOn)
{
    JoystickObserverRegistry registry;
    Log log;
    RecordingJoystickObserver observer(&registry, log);

    struct Report
    {
        int joystick;
        int32_t axis;
        float value;
    };
    // Each value is compared with == against the last one kept for that joystick and axis,
    // starting from 0: -0.0 therefore matches 0.0, and NaN never matches, so both NaN reports
    // pass.
    const Report reports[] = {
        {0, 'x', 0.0f},      // an unreported axis counts as 0: dropped
        {0, 'x', 0.5f},
        {0, 'x', 0.5f},      // unchanged: dropped
        {0, 'x', 0.0f},
        {1, 'x', 0.0f},      // other joystick, still at its default: dropped
        {1, 'x', -100.0f},
        {0, 'y', -0.0f},     // equal to 0.0: dropped
        {0, 'y', NAN},       // never equal to anything
        {0, 'y', NAN},
    };
    for (const Report& r : reports)
        registry.OnAxisMoved(r.joystick, r.axis, r.value, 1.0f);

    // The log writes axes as numbers, so 'x' and 'y' appear as 120 and 121.
    EXPECT_EQ((Log{"axis 0/120 0.5", "axis 0/120 0", "axis 1/120 -100", "axis 0/121 nan", "axis 0/121 nan"}), log);
}

TEST(JoystickObserverRegistry, ButtonsAreKeptPerJoystick)
{
    JoystickObserverRegistry registry;
    Log log;
    RecordingJoystickObserver observer(&registry, log);

    registry.OnButtonPressed(0, 0, 1);
    registry.OnButtonPressed(1, 0, 1);     // same index on another joystick
    registry.OnButtonPressed(0, 0, 2);     // already down
    registry.OnButtonReleased(1, 0, 3);
    registry.OnButtonReleased(1, 0, 4);    // already up
    registry.OnButtonReleased(2, 5, 4);    // never pressed
    registry.Update(InputTest::Frame());

    // Update is passed on after the accepted button changes.
    EXPECT_EQ((Log{"press 0/0", "press 1/0", "release 1/0", "update"}), log);
}

TEST(JoystickObserverRegistry, ReleaseAllReleasesHeldButtonsAndLeavesAxes)
{
    JoystickObserverRegistry registry;
    Log log;
    RecordingJoystickObserver observer(&registry, log);
    registry.OnButtonPressed(1, 0, 1);
    registry.OnButtonPressed(0, 3, 1);
    registry.OnButtonPressed(0, 1, 1);
    registry.OnButtonPressed(0, 2, 1);
    registry.OnButtonReleased(0, 2, 1);
    registry.OnAxisMoved(0, JoystickAxes::X, 80.0f, 1);
    log.clear();

    // Releases go out by joystick, then by button index. Button 2 of joystick 0 was already up and
    // is left out.
    registry.ReleaseAll(2);
    EXPECT_EQ((Log{"release 0/1", "release 0/3", "release 1/0"}), log);

    log.clear();
    registry.OnButtonReleased(0, 1, 3);             // the late real release
    // Repeating 80 is dropped, which shows that ReleaseAll left the axis value as it was.
    registry.OnAxisMoved(0, JoystickAxes::X, 80.0f, 3);  // axis kept its value
    registry.OnButtonPressed(0, 1, 4);
    EXPECT_EQ((Log{"press 0/1"}), log);
}
