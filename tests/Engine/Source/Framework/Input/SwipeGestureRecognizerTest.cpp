/*
 * Checks swipe recognition on mouse and touchpad strokes. The recognizer is built on both
 * registries and asked once per frame through GetSwipe, before the registries' PostUpdate. It
 * reports at most one swipe per fast stretch of a stroke, with the stroke's start point and unit
 * direction. The distance a mouse stroke must cover grows with the scale passed to the
 * constructor, while touchpad strokes are measured in pad units whatever the scale.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Framework/Input/SwipeGestureRecognizer.h"
#include "ZEngine/Input/PointerObserverRegistry.h"
#include "ZEngine/Input/TouchpadObserverRegistry.h"
#include "ZUtil/TimeStep.h"

using App::SwipeGestureRecognizer;
using ZEngine::PointerObserverRegistry;
using ZEngine::TouchpadObserverRegistry;

namespace
{
    const ZUtil::TimeStep Step(1.0f / 60.0f, 1, 1.0f / 60.0f, 1.0f);
    constexpr float Frame = 1.0f / 60.0f;

    struct Rig
    {
        explicit Rig(float scale = 1.0f) : swipe(&pointers, &touchpad, scale) {}

        // Ends a frame as the application does; returns whether the frame
        // showed a swipe.
        bool EndFrame()
        {
            // GetSwipe is asked before both PostUpdate calls, the order the application uses, so
            // it sees the frame's changes.
            bool swiped = swipe.GetSwipe(start, direction);
            pointers.PostUpdate(Step);
            touchpad.PostUpdate(Step);
            return swiped;
        }

        PointerObserverRegistry pointers;
        TouchpadObserverRegistry touchpad;
        SwipeGestureRecognizer swipe;
        b2Vec2 start{0, 0};
        b2Vec2 direction{0, 0};
    };

    // A stroke of the mouse from (100, 100) by `distance` along `unit`, one
    // move per frame, starting at time t0; returns the swipes per frame.
    std::vector<bool> Stroke(Rig& rig, float distance, float seconds, b2Vec2 unit, float t0 = 10.0f)
    {
        std::vector<bool> swipes;
        b2Vec2 origin(100, 100);
        rig.pointers.OnPointerDown(1, 1, origin, t0);
        swipes.push_back(rig.EndFrame());
        // For 0.1 s, lround(6) gives 6 moves of distance/6 each, one step apart in time; the
        // result holds the down frame, the moves and the up frame, 8 entries.
        int frames = static_cast<int>(std::lround(seconds / Frame));
        for (int i = 1; i <= frames; ++i)
        {
            rig.pointers.OnPointerMove(1, 1, origin + (distance * i / frames) * unit, t0 + i * Frame);
            swipes.push_back(rig.EndFrame());
        }
        rig.pointers.OnPointerUp(1, 1, origin + distance * unit, t0 + frames * Frame);
        swipes.push_back(rig.EndFrame());
        return swipes;
    }

    int Count(const std::vector<bool>& swipes)
    {
        int n = 0;
        for (bool s : swipes)
            n += s ? 1 : 0;
        return n;
    }
}

TEST(SwipeGestureRecognizer, PointerStrokeMustBeatTheScaledDistance)
{
    struct Case
    {
        float scale;
        float distance;
        int swipes;
    };
    // At scale 1, 70 px swipes and 50 px does not; at scale 2, 130 px is needed and 110 px fails,
    // while at scale 0.5, 35 px is enough.
    const Case cases[] = {{1, 70, 1}, {1, 50, 0}, {2, 110, 0}, {2, 130, 1}, {0.5f, 35, 1}};
    for (const Case& c : cases)
    {
        Rig rig(c.scale);
        EXPECT_EQ(c.swipes, Count(Stroke(rig, c.distance, 0.1f, b2Vec2(1, 0))))
            << "scale " << c.scale << ", " << c.distance << " px in 0.1 s";
    }
}

TEST(SwipeGestureRecognizer, ReportsStartAndUnitDirectionForOneFrame)
{
    Rig rig;
    b2Vec2 unit(0.6f, -0.8f);
    auto swipes = Stroke(rig, 100, 0.1f, unit);
    ASSERT_EQ(1, Count(swipes));
    // Frames: down, then moves of 16.7 px: the fourth move (66.7 px) swipes.
    EXPECT_TRUE(swipes[4]);
    EXPECT_FLOAT_EQ(100.0f, rig.start.x);
    EXPECT_FLOAT_EQ(100.0f, rig.start.y);
    EXPECT_NEAR(0.6f, rig.direction.x, 1e-5f);
    EXPECT_NEAR(-0.8f, rig.direction.y, 1e-5f);
    // A false GetSwipe leaves start and direction alone: the values checked above come from the
    // fourth move, although later frames asked again, and asking once more now returns false.
    EXPECT_FALSE(rig.swipe.GetSwipe(rig.start, rig.direction));
}

TEST(SwipeGestureRecognizer, LongFastStrokeFiresOnce)
{
    Rig rig;
    // Sixty moves of about 16.7 px over one second keep the stroke fast throughout, yet it fires
    // only once.
    EXPECT_EQ(1, Count(Stroke(rig, 1000, 1.0f, b2Vec2(0, 1))));
}

// Slow stretches inside one stroke let a later fast stretch fire again.
TEST(SwipeGestureRecognizer, PauseBetweenFlicksAllowsAnotherSwipe)
{
    Rig rig;
    float t = 10.0f;
    b2Vec2 p(0, 0);
    rig.pointers.OnPointerDown(1, 1, p, t);
    int swipes = rig.EndFrame() ? 1 : 0;
    auto moveFor = [&](float seconds, float speed) {
        for (int i = 0; i < std::lround(seconds / Frame); ++i)
        {
            t += Frame;
            p.x += speed * Frame;
            rig.pointers.OnPointerMove(1, 1, p, t);
            swipes += rig.EndFrame() ? 1 : 0;
        }
    };
    // At 800 px/s, 9 frames of about 13.3 px make 120 px, enough for one swipe.
    moveFor(0.15f, 800);
    EXPECT_EQ(1, swipes);
    // At 30 px/s, 30 frames of 0.5 px give no swipe, and this slow stretch lets the next fast one
    // fire.
    moveFor(0.5f, 30);
    EXPECT_EQ(1, swipes);
    moveFor(0.15f, 800);
    EXPECT_EQ(2, swipes);
}

TEST(SwipeGestureRecognizer, ReleaseCompletesAStrokeAndCancelDropsIt)
{
    Rig rig;
    rig.pointers.OnPointerDown(1, 1, b2Vec2(0, 0), 10.0f);
    // Press and release fall inside one frame: 80 px in 0.05 s is enough, and the direction is
    // (0,1).
    rig.pointers.OnPointerUp(1, 1, b2Vec2(0, 80), 10.05f);
    EXPECT_TRUE(rig.EndFrame());
    EXPECT_FLOAT_EQ(1.0f, rig.direction.y);

    rig.pointers.OnPointerDown(1, 1, b2Vec2(0, 0), 11.0f);
    rig.pointers.OnPointerMove(1, 1, b2Vec2(30, 0), 11.02f);
    // Cancelling mid-stroke drops the 30 px already moved, so no swipe follows.
    rig.pointers.CancelAll();
    EXPECT_FALSE(rig.EndFrame());
    // After the cancel, hover moves of the free slot are no stroke.
    rig.pointers.OnPointerMove(1, 1, b2Vec2(200, 0), 11.04f);
    rig.pointers.OnPointerMove(1, 1, b2Vec2(400, 0), 11.06f);
    EXPECT_FALSE(rig.EndFrame());
}

TEST(SwipeGestureRecognizer, TouchpadStrokesUseTouchpadUnits)
{
    struct Case
    {
        float distance;
        bool swipes;
    };
    for (const Case& c : {Case{0.6f, true}, Case{0.4f, false}})
    {
        Rig rig(4.0f);   // the display scale does not apply to the pad
        rig.touchpad.OnTouchBegan(5, b2Vec2(-0.3f, 0), 10.0f);
        // The finger moves up in two halves within 0.06 s and one frame: 0.6 pad units swipe and
        // 0.4 do not, although the scale is 4.
        rig.touchpad.OnTouchMoved(5, b2Vec2(-0.3f, -c.distance / 2), 10.03f);
        rig.touchpad.OnTouchMoved(5, b2Vec2(-0.3f, -c.distance), 10.06f);
        EXPECT_EQ(c.swipes, rig.EndFrame()) << c.distance;
        if (c.swipes)
        {
            EXPECT_FLOAT_EQ(-1.0f, rig.direction.y);
        }
    }
}
