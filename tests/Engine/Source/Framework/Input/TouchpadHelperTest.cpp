#include <gtest/gtest.h>

#include "Framework/Input/TouchpadHelper.h"
#include "ZEngine/Input/TouchpadObserverRegistry.h"
#include "ZUtil/TimeStep.h"

using App::TouchpadHelper;
using ZEngine::TouchpadObserverRegistry;

namespace
{
    const ZUtil::TimeStep Step(1.0f / 60.0f, 1, 1.0f / 60.0f, 1.0f);

    // The swipe directions a reader finds in this frame, in the order
    // left, right, up, down, each asked once (a match consumes it).
    std::string Swipes(TouchpadHelper& pad, float scale = 1.0f)
    {
        std::string seen;
        if (pad.WasSwipedLeft(scale)) seen += "L";
        if (pad.WasSwipedRight(scale)) seen += "R";
        if (pad.WasSwipedUp(scale)) seen += "U";
        if (pad.WasSwipedDown(scale)) seen += "D";
        return seen;
    }
}

TEST(TouchpadHelper, DirectionCodeFollowsTheDominantAxis)
{
    const std::pair<b2Vec2, int> cases[] = {
        {b2Vec2(1, 0.5f), 2}, {b2Vec2(-1, 0.5f), 1}, {b2Vec2(0.2f, 1), 4}, {b2Vec2(0.2f, -1), 8},
        {b2Vec2(0, 0), 1},    {b2Vec2(1, 1), 4},     {b2Vec2(1, -1), 8},   {b2Vec2(-1, -1), 1},
    };
    for (const auto& [v, code] : cases)
        EXPECT_EQ(code, TouchpadHelper::GetDirectionCode(v)) << v.x << "," << v.y;
}

// A touch that stays put near an edge is a click in that direction.
TEST(TouchpadHelper, EdgeClicks)
{
    struct Case
    {
        b2Vec2 at;
        float wobble;
        const char* expected;
    };
    const Case cases[] = {
        {b2Vec2(0.5f, 0), 0, "R"},       {b2Vec2(-0.5f, 0.1f), 0, "L"}, {b2Vec2(0, 0.4f), 0, "U"},
        {b2Vec2(0.1f, -0.6f), 0, "D"},   {b2Vec2(0.1f, 0), 0, ""},      {b2Vec2(0.5f, 0), 0.05f, ""},
        {b2Vec2(0.5f, 0), 0.01f, "R"},
    };
    for (const Case& c : cases)
    {
        TouchpadObserverRegistry registry;
        TouchpadHelper pad(&registry);
        registry.OnTouchBegan(1, c.at, 10);
        registry.OnTouchMoved(1, c.at + b2Vec2(0, c.wobble), 10.05f);
        registry.OnTouchEnded(1, c.at + b2Vec2(0, c.wobble), 10.1f);
        EXPECT_EQ(c.expected, Swipes(pad)) << c.at.x << "," << c.at.y << " wobble " << c.wobble;
        EXPECT_EQ("", Swipes(pad)) << "consumed";
    }
}

TEST(TouchpadHelper, EdgeClickLastsOneFrame)
{
    TouchpadObserverRegistry registry;
    TouchpadHelper pad(&registry);
    registry.OnTouchBegan(1, b2Vec2(0.5f, 0), 10);
    registry.OnTouchEnded(1, b2Vec2(0.5f, 0), 10.1f);
    registry.PostUpdate(Step);
    EXPECT_EQ("", Swipes(pad));
}

// A quick flick needs 0.2 units, a slow drag 0.35; each swipe moves the
// anchor, so a continuing drag swipes again after a further distance.
TEST(TouchpadHelper, DragSwipes)
{
    TouchpadObserverRegistry registry;
    TouchpadHelper pad(&registry);
    registry.OnTouchBegan(1, b2Vec2(-0.5f, 0), 10);
    registry.OnTouchMoved(1, b2Vec2(-0.25f, 0.02f), 10.04f);
    EXPECT_EQ("", Swipes(pad, 1.5f)) << "0.25 is short of a flick at scale 1.5";
    EXPECT_EQ("R", Swipes(pad));
    EXPECT_EQ("", Swipes(pad));

    registry.OnTouchMoved(1, b2Vec2(0.05f, 0), 10.34f);     // 0.3 more, slowly
    EXPECT_EQ("", Swipes(pad));
    registry.OnTouchMoved(1, b2Vec2(0.12f, 0), 10.40f);     // 0.37
    EXPECT_EQ("R", Swipes(pad));

    registry.OnTouchMoved(1, b2Vec2(0.12f, -0.3f), 10.50f); // f = 0.5: needs 0.275
    EXPECT_EQ("D", Swipes(pad));

    registry.OnTouchEnded(1, b2Vec2(0.12f, -0.3f), 10.5f);  // moved: no edge click
    EXPECT_EQ("", Swipes(pad));
}

TEST(TouchpadHelper, AnalogueVector)
{
    TouchpadObserverRegistry registry;
    TouchpadHelper pad(&registry);
    EXPECT_EQ(0.0f, pad.GetVector().LengthSquared());

    registry.OnTouchMoved(3, b2Vec2(0.9f, 0.9f), 9);          // a hover is no contact
    EXPECT_EQ(0.0f, pad.GetVector().LengthSquared());

    registry.OnTouchBegan(3, b2Vec2(0.1f, 0.1f), 10);
    registry.OnTouchMoved(3, b2Vec2(0.3f, 0.15f), 10.02f);
    EXPECT_NEAR(0.2f / 0.35f, pad.GetVector().x, 1e-5f);
    EXPECT_EQ(0.0f, pad.GetVector().y);

    registry.OnTouchMoved(3, b2Vec2(0.1f, -0.4f), 10.5f);
    EXPECT_EQ(0.0f, pad.GetVector().x);
    EXPECT_EQ(-1.0f, pad.GetVector().y);

    // A swipe re-anchors the stick.
    EXPECT_EQ("D", Swipes(pad));
    EXPECT_EQ(0.0f, pad.GetVector().LengthSquared());

    registry.CancelAll();
    EXPECT_EQ(0.0f, pad.GetVector().LengthSquared());
    EXPECT_EQ("", Swipes(pad));
}

// With two contacts the first one down (by slot) drives the stick.
TEST(TouchpadHelper, FirstContactDrivesTheVector)
{
    TouchpadObserverRegistry registry;
    TouchpadHelper pad(&registry);
    registry.OnTouchBegan(20, b2Vec2(0, 0), 10);
    registry.OnTouchBegan(21, b2Vec2(0, 0), 10);
    registry.OnTouchMoved(21, b2Vec2(0.7f, 0), 10.1f);
    registry.OnTouchMoved(20, b2Vec2(-0.1f, 0), 10.1f);
    EXPECT_NEAR(-0.1f / 0.35f, pad.GetVector().x, 1e-5f);
    registry.OnTouchEnded(20, b2Vec2(-0.1f, 0), 10.2f);
    EXPECT_EQ(1.0f, pad.GetVector().x);
}
