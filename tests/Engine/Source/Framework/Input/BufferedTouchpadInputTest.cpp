#include <gtest/gtest.h>

#include "Framework/Input/BufferedTouchpadInput.h"
#include "ZEngine/Input/TouchpadObserverRegistry.h"
#include "ZUtil/TimeStep.h"

using App::BufferedTouchpadInput;
using ZEngine::TouchpadObserverRegistry;

namespace
{
    const ZUtil::TimeStep Step(1.0f / 60.0f, 1, 1.0f / 60.0f, 1.0f);
}

TEST(BufferedTouchpadInput, TouchesAreBufferedLikePointers)
{
    TouchpadObserverRegistry registry;
    BufferedTouchpadInput input(&registry);
    EXPECT_EQ(4, input.GetTouchCount());
    EXPECT_EQ(nullptr, input.GetTouch(4));

    // A quick flick (began, moved and ended between two frames) beside a
    // resting finger.
    registry.OnTouchBegan(77, b2Vec2(-0.2f, 0), 0);
    registry.OnTouchBegan(78, b2Vec2(0.5f, 0.5f), 0);
    registry.OnTouchMoved(77, b2Vec2(0.1f, 0), 0);
    registry.OnTouchMoved(77, b2Vec2(0.3f, 0.1f), 0);
    registry.OnTouchEnded(77, b2Vec2(0.3f, 0.1f), 0);

    const auto& flick = *input.GetTouch(0);
    registry.PreUpdate(Step);
    EXPECT_TRUE(flick.WasPressed());
    EXPECT_EQ(0, flick.GetHeldSteps());
    EXPECT_FLOAT_EQ(-0.2f, flick.GetX());
    EXPECT_FLOAT_EQ(0.0f, flick.GetMovementX());
    EXPECT_EQ(input.GetTouch(0), input.GetNewestDownTouch());   // equal held steps: lower slot
    registry.PostUpdate(Step);

    // The moves and the end are worked off together: the release frame shows
    // the whole movement.
    EXPECT_TRUE(flick.WasReleased());
    EXPECT_EQ(-1, flick.GetHeldSteps());
    EXPECT_FLOAT_EQ(0.5f, flick.GetMovementX());
    EXPECT_FLOAT_EQ(0.1f, flick.GetMovementY());
    EXPECT_FLOAT_EQ(-0.2f, flick.GetDownPosition().x);
    EXPECT_EQ(input.GetTouch(1), input.GetNewestDownTouch());
    registry.PostUpdate(Step);
    EXPECT_FALSE(flick.HasChanged());
    EXPECT_FLOAT_EQ(0.0f, flick.GetMovementX());

    registry.CancelAll();
    EXPECT_TRUE(input.GetTouch(1)->WasCancelled());
    EXPECT_EQ(nullptr, input.GetNewestDownTouch());
}
