/*
 * Drives a TapGestureRecognizer attached to a PointerObserverRegistry with scripted pointer
 * events, and checks which finger-count and tap-count pairs it reports. The recogniser learns of
 * contacts only through the registry it was built with, and its answers are read with WasTapped
 * between events. Calling PostUpdate on the registry ends a frame, and after that a reported tap
 * is gone. The table of cases pins down the time, distance and finger-matching limits, mostly with
 * a sequence on each side of a limit.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Framework/Input/TapGestureRecognizer.h"
#include "ZEngine/Input/PointerObserverRegistry.h"
#include "ZUtil/TimeStep.h"

using App::TapGestureRecognizer;
using ZEngine::PointerObserverRegistry;

namespace
{
    // The frame step handed to PostUpdate after every scripted event to close the frame.
    const ZUtil::TimeStep Step(1.0f / 60.0f, 1, 1.0f / 60.0f, 1.0f);

    // The four kinds of pointer event a scripted touch can be; Taps maps each to one registry
    // call.
    enum class Op { Down, Move, Up, Cancel };
    struct Touch
    {
        Op op;
        // The contact slot; reusing an id after its Up is how the cases make a second tap with the
        // same finger.
        uint32_t id;
        float x;
        float y;
        // Timestamp passed with the event. The cases count in seconds, so an Up at 10.2 after a
        // Down at 10 is a press of 0.2.
        float time;
    };

    // Plays touches through the registry, closing a frame after each one, and
    // returns the taps recognised as "<fingers>x<taps>" per frame with a tap.
    std::vector<std::string> Taps(const std::vector<Touch>& touches)
    {
        // A fresh registry and recogniser for each script, so no contact or tap series carries
        // over from one case to the next.
        PointerObserverRegistry registry;
        TapGestureRecognizer taps(&registry);
        std::vector<std::string> seen;
        for (const Touch& t : touches)
        {
            b2Vec2 p(t.x, t.y);
            switch (t.op)
            {
            case Op::Down: registry.OnPointerDown(t.id, 6, p, t.time); break;
            case Op::Move: registry.OnPointerMove(t.id, 6, p, t.time); break;
            case Op::Up: registry.OnPointerUp(t.id, 6, p, t.time); break;
            case Op::Cancel: registry.OnPointerCancel(t.id, 6, p, t.time); break;
            }
            // Polls finger counts 1 to 3 and tap counts 1 to 3 after each event. A double tap
            // therefore shows as "1x1" on the first lift's frame and "1x2" on the second's. Any
            // pair beyond 3 is never asked and so never recorded.
            for (int fingers = 1; fingers <= 3; ++fingers)
                for (int count = 1; count <= 3; ++count)
                    if (taps.WasTapped(fingers, count))
                        seen.push_back(std::to_string(fingers) + "x" + std::to_string(count));
            // Ending the frame after polling clears the tap just reported (see TapLastsOneFrame),
            // so a tap is counted once and not again on every later event.
            registry.PostUpdate(Step);
        }
        return seen;
    }

    using V = std::vector<std::string>;
}

// Each row names the limit it probes. For example, "small slide" moves 40 across and 30 down, a
// distance of 50, and still taps. "Slid too far" moves 50 by 40, about 64, and spoils the tap even
// though the lift comes back to the start.
TEST(TapGestureRecognizer, Taps)
{
    struct Case
    {
        const char* name;
        std::vector<Touch> touches;
        V expected;
    };
    const Case cases[] = {
        {"single tap", {{Op::Down, 1, 50, 50, 10}, {Op::Up, 1, 50, 50, 10.2f}}, {"1x1"}},
        {"held too long", {{Op::Down, 1, 50, 50, 10}, {Op::Up, 1, 50, 50, 10.6f}}, {}},
        {"small slide", {{Op::Down, 1, 50, 50, 10}, {Op::Move, 1, 90, 80, 10.1f}, {Op::Up, 1, 90, 80, 10.2f}}, {"1x1"}},
        {"slid too far", {{Op::Down, 1, 50, 50, 10}, {Op::Move, 1, 100, 90, 10.1f}, {Op::Up, 1, 50, 50, 10.2f}}, {}},
        {"two fingers",
         {{Op::Down, 1, 50, 50, 10}, {Op::Down, 2, 150, 50, 10.1f}, {Op::Up, 1, 50, 50, 10.2f},
          {Op::Up, 2, 150, 50, 10.3f}},
         {"2x1"}},
        {"second finger too late",
         {{Op::Down, 1, 50, 50, 10}, {Op::Down, 2, 150, 50, 10.2f}, {Op::Up, 1, 50, 50, 10.25f},
          {Op::Up, 2, 150, 50, 10.3f}},
         {}},
        {"fingers lifted too far apart",
         {{Op::Down, 1, 50, 50, 10}, {Op::Down, 2, 150, 50, 10.05f}, {Op::Up, 1, 50, 50, 10.1f},
          {Op::Up, 2, 150, 50, 10.3f}},
         {}},
        {"a slot going down twice in one sequence spoils it",
         {{Op::Down, 1, 50, 50, 10}, {Op::Down, 2, 150, 50, 10.01f}, {Op::Up, 1, 50, 50, 10.02f},
          {Op::Down, 3, 50, 50, 10.03f}, {Op::Up, 3, 50, 50, 10.04f}, {Op::Up, 2, 150, 50, 10.05f}},
         {}},
        {"double tap on the same spot",
         {{Op::Down, 1, 50, 50, 10}, {Op::Up, 1, 50, 50, 10.1f}, {Op::Down, 1, 50, 50, 10.4f},
          {Op::Up, 1, 50, 50, 10.5f}},
         {"1x1", "1x2"}},
        {"double tap 80 apart still counts",
         {{Op::Down, 1, 50, 50, 10}, {Op::Up, 1, 50, 50, 10.1f}, {Op::Down, 1, 130, 50, 10.4f},
          {Op::Up, 1, 130, 50, 10.5f}},
         {"1x1", "1x2"}},
        {"120 apart starts a new series",
         {{Op::Down, 1, 50, 50, 10}, {Op::Up, 1, 50, 50, 10.1f}, {Op::Down, 1, 170, 50, 10.4f},
          {Op::Up, 1, 170, 50, 10.5f}},
         {"1x1", "1x1"}},
        {"more than a second apart starts a new series",
         {{Op::Down, 1, 50, 50, 10}, {Op::Up, 1, 50, 50, 10.1f}, {Op::Down, 1, 50, 50, 11.0f},
          {Op::Up, 1, 50, 50, 11.2f}},
         {"1x1", "1x1"}},
        {"triple tap with two fingers, each finger matched to its nearest spot",
         {{Op::Down, 1, 0, 0, 10}, {Op::Down, 2, 200, 0, 10}, {Op::Up, 1, 0, 0, 10.1f}, {Op::Up, 2, 200, 0, 10.1f},
          {Op::Down, 1, 190, 10, 10.5f}, {Op::Down, 2, 10, 10, 10.5f}, {Op::Up, 1, 190, 10, 10.6f},
          {Op::Up, 2, 10, 10, 10.6f},
          {Op::Down, 1, 5, 0, 11.0f}, {Op::Down, 2, 205, 0, 11.0f}, {Op::Up, 2, 205, 0, 11.1f},
          {Op::Up, 1, 5, 0, 11.1f}},
         {"2x1", "2x2", "2x3"}},
        {"a one-finger tap after a two-finger tap starts a new series",
         {{Op::Down, 1, 0, 0, 10}, {Op::Down, 2, 20, 0, 10}, {Op::Up, 1, 0, 0, 10.1f}, {Op::Up, 2, 20, 0, 10.1f},
          {Op::Down, 1, 0, 0, 10.3f}, {Op::Up, 1, 0, 0, 10.4f}},
         {"2x1", "1x1"}},
        {"a cancelled contact spoils its tap",
         {{Op::Down, 1, 50, 50, 10}, {Op::Cancel, 1, 0, 0, 10.1f}}, {}},
        // The cancelled slot must not stay "down" in the recogniser.
        {"taps work again after a cancellation",
         {{Op::Down, 1, 50, 50, 10}, {Op::Cancel, 1, 0, 0, 10.1f}, {Op::Down, 1, 50, 50, 12},
          {Op::Up, 1, 50, 50, 12.1f}},
         {"1x1"}},
    };
    // Each case runs through its own registry; the name is streamed into a failure so the row can
    // be found.
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, Taps(c.touches)) << c.name;
}

// A tap is visible right after the lift, only for its own finger count and tap count, and the next
// PostUpdate clears it.
TEST(TapGestureRecognizer, TapLastsOneFrame)
{
    PointerObserverRegistry registry;
    TapGestureRecognizer taps(&registry);
    registry.OnPointerDown(1, 1, b2Vec2(5, 5), 10);
    registry.OnPointerUp(1, 1, b2Vec2(5, 5), 10.1f);
    EXPECT_TRUE(taps.WasTapped(1, 1));
    EXPECT_FALSE(taps.WasTapped(2, 1));
    EXPECT_FALSE(taps.WasTapped(1, 2));
    registry.PostUpdate(Step);
    EXPECT_FALSE(taps.WasTapped(1, 1));
}
