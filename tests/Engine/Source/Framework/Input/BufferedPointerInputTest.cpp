/*
 * Checks how pointer events from a PointerObserverRegistry are buffered into numbered slots and
 * what readers see per frame: presses, releases and cancels one per frame, per-frame movement,
 * scroll, the primary pointer and the newest down pointer. Rig runs frames in the application's
 * order: events, PreUpdate, the reads, then PostUpdate. Describe prints one pointer as a line, so
 * each case compares whole frames. Some tests call OnPointerEvent directly with a slot and a
 * phase; the primary test's expected output shows phase 1 as a press, 2 as a move and 0 as a
 * release.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Framework/Input/BufferedPointerInput.h"
#include "ZEngine/Input/PointerObserverRegistry.h"
#include "ZUtil/TimeStep.h"

using App::BufferedPointerInput;
using ZEngine::PointerObserverRegistry;
using PointerState = BufferedPointerInput::PointerState;

namespace
{
    const ZUtil::TimeStep Step(1.0f / 60.0f, 1, 1.0f / 60.0f, 1.0f);

    std::string Vec(const b2Vec2& v)
    {
        auto num = [](float f) {
            std::string s = std::to_string(f);
            // Trims the trailing zeros of std::to_string and then a bare point: 10.000000 becomes
            // 10, and 0.000000 becomes "0." and then 0.
            s.erase(s.find_last_not_of('0') + 1);
            if (s.back() == '.')
                s.pop_back();
            return s;
        };
        return "(" + num(v.x) + "," + num(v.y) + ")";
    }

    // What a reader sees of one pointer in a frame: its state change or
    // state, held steps, kind, position and movement.
    std::string Describe(const PointerState& p)
    {
        // "changed?" flags a pointer that changed without being pressed, released, cancelled or
        // down; no expected line contains it, so such a state fails the comparison.
        std::string state = p.WasPressed()     ? "pressed"
                          : p.WasReleased()    ? "released"
                          : p.WasCancelled()   ? "cancelled!"
                          : p.IsDown()         ? "down"
                          : p.HasChanged()     ? "changed?"
                                               : "up";
        return state + " " + std::to_string(p.GetHeldSteps()) + " k" + std::to_string(p.GetKind()) + " at " +
               Vec(p.GetPosition()) + " moved " + Vec(p.GetMovement());
    }

    // A frame as the application runs it: the window's events, PreUpdate,
    // the tasks (which read), PostUpdate.
    struct Rig
    {
        PointerObserverRegistry registry;
        BufferedPointerInput input{&registry};

        std::vector<std::string> Frames(const std::vector<std::function<void(PointerObserverRegistry&)>>& frames,
                                        const std::function<std::string(BufferedPointerInput&)>& read)
        {
            std::vector<std::string> seen;
            for (const auto& events : frames)
            {
                events(registry);
                // PreUpdate comes before the reads and PostUpdate after them; the expected lines
                // show a press already in the frame it was reported.
                registry.PreUpdate(Step);
                seen.push_back(read(input));
                registry.PostUpdate(Step);
            }
            return seen;
        }
    };

    // Slot 0 lies within the twelve slots, so the dereference has a pointer here.
    std::string Slot0(BufferedPointerInput& input) { return Describe(*input.GetPointer(0)); }

    const auto Nothing = [](PointerObserverRegistry&) {};
}

TEST(BufferedPointerInput, ClickIsPressedInOneFrameAndReleasedInTheNext)
{
    Rig rig;
    auto seen = rig.Frames(
        {[](PointerObserverRegistry& r) {
             r.OnPointerDown(1, 1, b2Vec2(10, 20), 0);
             r.OnPointerUp(1, 1, b2Vec2(10, 20), 0);
         },
         Nothing, Nothing},
        [](BufferedPointerInput& in) { return Slot0(in) + " | primary " + Describe(*in.GetPrimaryPointer()); });
    // After the release frame, slot 0 keeps its kind and last position, while the primary falls
    // back to a blank pointer of kind 0 at the origin.
    EXPECT_EQ((std::vector<std::string>{
                  "pressed 0 k1 at (10,20) moved (0,0) | primary pressed 0 k1 at (10,20) moved (0,0)",
                  "released -1 k1 at (10,20) moved (0,0) | primary released -1 k1 at (10,20) moved (0,0)",
                  "up -1 k1 at (10,20) moved (0,0) | primary up -1 k0 at (0,0) moved (0,0)",
              }),
              seen);
}

TEST(BufferedPointerInput, MovementPerFrame)
{
    struct Case
    {
        const char* name;
        std::vector<std::function<void(PointerObserverRegistry&)>> frames;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"a drag sums the moves of a frame",
         {[](auto& r) { r.OnPointerDown(1, 1, b2Vec2(0, 0), 0); },
          [](auto& r) {
              // Three moves in one frame add up: that frame shows (3,0) as both position and
              // movement from the press at the origin.
              for (float x : {1.0f, 2.0f, 3.0f})
                  r.OnPointerMove(1, 1, b2Vec2(x, 0), 0);
          },
          [](auto& r) { r.OnPointerUp(1, 1, b2Vec2(3, 0), 0); }},
         {"pressed 0 k1 at (0,0) moved (0,0)", "down 1 k1 at (3,0) moved (3,0)", "released -1 k1 at (3,0) moved (0,0)"}},
        {"moves arriving with the press show next frame, from the press position",
         {[](auto& r) {
              // Moves queued with the press wait one frame and are measured from the press point:
              // (8,4) − (5,5) = (3,−1).
              r.OnPointerDown(1, 1, b2Vec2(5, 5), 0);
              r.OnPointerMove(1, 1, b2Vec2(6, 5), 0);
              r.OnPointerMove(1, 1, b2Vec2(8, 4), 0);
          },
          Nothing},
         {"pressed 0 k1 at (5,5) moved (0,0)", "down 1 k1 at (8,4) moved (3,-1)"}},
        {"moves stay in order with a queued release",
         {[](auto& r) {
              // The release frame carries the move to (4,0) that preceded it. The hover after the
              // release waits a frame and then shows (9,9) − (4,0) = (5,9).
              r.OnPointerDown(1, 1, b2Vec2(0, 0), 0);
              r.OnPointerMove(1, 1, b2Vec2(4, 0), 0);
              r.OnPointerUp(1, 1, b2Vec2(4, 0), 0);
              r.OnPointerMove(1, 1, b2Vec2(9, 9), 0);    // hover after the release
          },
          Nothing, Nothing},
                  // Queued moves are worked off together up to the next change.
         {"pressed 0 k1 at (0,0) moved (0,0)", "released -1 k1 at (4,0) moved (4,0)", "up -1 k1 at (9,9) moved (5,9)"}},
        {"a hovering mouse follows without a press",
         {[](auto& r) { r.OnPointerMove(1, 1, b2Vec2(2, 2), 0); },
          [](auto& r) {
              // The first hover moved from the origin, giving (2,2); the move of kind 2 sets the
              // slot's kind, and the movement is (5,6) − (2,2) = (3,4).
              r.OnPointerMove(1, 1, b2Vec2(5, 6), 0);
              r.OnPointerMove(2, 2, b2Vec2(5, 6), 0);
          }},
         {"up -1 k1 at (2,2) moved (2,2)", "up -1 k2 at (5,6) moved (3,4)"}},
        {"the mouse leaves with the right button held",
         {[](auto& r) { r.OnPointerDown(2, 2, b2Vec2(30, 40), 0); },
          [](auto& r) {
              // The cancel frame shows the pointer at the cancel position with -1 held steps; the
              // next frame it is up, and a later press starts over at 0 held steps.
              r.OnPointerCancel(1, 1, b2Vec2(0, 720), 0);
              r.OnPointerCancel(2, 2, b2Vec2(0, 720), 0);
          },
          Nothing, [](auto& r) { r.OnPointerDown(2, 2, b2Vec2(7, 7), 0); }},
         {"pressed 0 k2 at (30,40) moved (0,0)", "cancelled! -1 k2 at (0,720) moved (0,0)",
          "up -1 k2 at (0,720) moved (0,0)", "pressed 0 k2 at (7,7) moved (0,0)"}},
    };
    for (const Case& c : cases)
    {
        // A fresh Rig for each case, so no slot state carries over from one case to the next.
        Rig rig;
        EXPECT_EQ(c.expected, rig.Frames(c.frames, Slot0)) << c.name;
    }
}

TEST(BufferedPointerInput, CancelledPointerStaysCancelledUntilPressedAgain)
{
    Rig rig;
    rig.registry.OnPointerDown(1, 1, b2Vec2(1, 1), 0);
    // No PreUpdate is called in this test; the read below comes straight after CancelAll.
    rig.registry.PostUpdate(Step);
    rig.registry.CancelAll();
    const PointerState& p = *rig.input.GetPointer(0);
    EXPECT_TRUE(p.WasCancelled());
    // The cancel resets the pointer's kind to 0.
    EXPECT_EQ(0, p.GetKind());
    rig.registry.PostUpdate(Step);
    EXPECT_FALSE(p.WasCancelled());
    EXPECT_FALSE(p.IsDown());
    EXPECT_TRUE(p.IsUp());
    // Once the cancel frame has passed the pointer is up, and the cancel is never reported as a
    // release.
    EXPECT_FALSE(p.WasReleased());
}

// The primary is the first pointer pressed while there was none, lowest slot
// first; it stays through the frame of its release; after that, no pointer
// becomes primary until a frame starts with none down.
TEST(BufferedPointerInput, PrimaryPointer)
{
    PointerObserverRegistry registry;
    BufferedPointerInput input(&registry);
    auto frame = [&](const std::function<void()>& events) {
        events();
        registry.PreUpdate(Step);
        const PointerState* primary = input.GetPrimaryPointer();
        // GetPrimaryPointer returns an object even when there is no primary, as
        // BlankPrimaryWithoutPointers shows, so it is read without a null check.
        std::string seen = primary->WasPressed()    ? "pressed"
                         : primary->WasReleased()   ? "released"
                         : primary->IsDown()        ? "down"
                                                    : "none";
        if (primary->IsDown() || primary->HasChanged())
            seen += " at " + Vec(primary->GetPosition());
        registry.PostUpdate(Step);
        return seen;
    };
    // Events as a registry delivers them, slot by slot.
    auto event = [&](int slot, int phase, float x) { input.OnPointerEvent(slot, phase, 6, b2Vec2(x, 0), 0); };

    std::vector<std::string> seen;
    seen.push_back(frame([] {}));
    seen.push_back(frame([&] { event(2, 1, 20); event(0, 1, 0); }));   // same frame: slot 0 wins
    seen.push_back(frame([&] { event(0, 2, 1); }));
    seen.push_back(frame([&] { event(0, 0, 1); }));                    // copy shows the release
    seen.push_back(frame([&] { event(1, 1, 10); }));                   // slot 2 still down: no new primary
    // Both remaining pointers go up, so from here on none is down.
    seen.push_back(frame([&] { event(2, 0, 20); event(1, 0, 10); }));
    seen.push_back(frame([] {}));
    // The frame before started with none down, so this press becomes primary.
    seen.push_back(frame([&] { event(3, 1, 30); }));
    seen.push_back(frame([&] { event(3, 0, 30); }));
    seen.push_back(frame([&] { event(1, 1, 10); }));                   // right after the release
    seen.push_back(frame([] {}));
    seen.push_back(frame([&] { event(1, 0, 10); }));
    // Slot 1 was never primary, and its release left none down, so this press in the following
    // frame becomes primary, unlike the press that came right after slot 3's release.
    seen.push_back(frame([&] { event(1, 1, 11); }));
    EXPECT_EQ((std::vector<std::string>{"none", "pressed at (0,0)", "down at (1,0)", "released at (1,0)", "none",
                                        "none", "none", "pressed at (30,0)", "released at (30,0)", "none", "none",
                                        "none", "pressed at (11,0)"}),
              seen);
}

TEST(BufferedPointerInput, BlankPrimaryWithoutPointers)
{
    PointerObserverRegistry registry;
    BufferedPointerInput input(&registry);
    registry.OnPointerMove(1, 1, b2Vec2(50, 50), 0);    // a hover is not a press
    registry.PreUpdate(Step);
    const PointerState* primary = input.GetPrimaryPointer();
    EXPECT_TRUE(primary->IsUp());
    EXPECT_FALSE(primary->WasPressed());
    EXPECT_EQ(0, primary->GetKind());
    EXPECT_EQ(-1, primary->GetHeldSteps());
    // The blank primary stays at the origin, not at the hover position (50,50).
    EXPECT_EQ(0.0f, primary->GetX());
    EXPECT_EQ(0.0f, primary->GetY());
}

TEST(BufferedPointerInput, ScrollDeltaLastsOneFrame)
{
    Rig rig;
    // Two scrolls in one frame add up to 3; a frame without scroll reads 0.
    auto seen = rig.Frames({[](auto& r) { r.OnScroll(1, 0); r.OnScroll(2, 0); }, Nothing, [](auto& r) { r.OnScroll(-1, 0); }},
                           [](BufferedPointerInput& in) { return std::to_string(static_cast<int>(in.GetScrollDelta())); });
    EXPECT_EQ((std::vector<std::string>{"3", "0", "-1"}), seen);
}

TEST(BufferedPointerInput, NewestDownPointerAndSlotAccess)
{
    Rig rig;
    // Twelve slots, indices 0 to 11, so 12 and -1 both give null.
    EXPECT_EQ(12, rig.input.GetPointerCount());
    EXPECT_EQ(nullptr, rig.input.GetNewestDownPointer());
    EXPECT_EQ(nullptr, rig.input.GetPointer(12));
    EXPECT_EQ(nullptr, rig.input.GetPointer(-1));

    rig.registry.OnPointerDown(1, 1, b2Vec2(0, 0), 0);
    rig.registry.OnPointerDown(2, 2, b2Vec2(0, 0), 0);
    rig.registry.PostUpdate(Step);
    // Both presses have the same held steps, so the lower slot, 0, is reported.
    EXPECT_EQ(rig.input.GetPointer(0), rig.input.GetNewestDownPointer());   // equal: lower slot

    // This press has 0 held steps against 1 for the other two, so its slot, 2, is newest at once,
    // without a PreUpdate.
    rig.registry.OnPointerDown(3, 6, b2Vec2(0, 0), 0);
    EXPECT_EQ(rig.input.GetPointer(2), rig.input.GetNewestDownPointer());
}

TEST(BufferedPointerInput, WorksWithoutRegistry)
{
    // A null registry is accepted; events then come only through OnPointerEvent, which shows the
    // press at once.
    BufferedPointerInput input(nullptr);
    EXPECT_EQ(12, input.GetPointerCount());
    input.OnPointerEvent(3, 1, 6, b2Vec2(1, 2), 0);
    input.OnPointerEvent(40, 1, 6, b2Vec2(1, 2), 0);   // no such slot: ignored
    EXPECT_TRUE(input.GetPointer(3)->WasPressed());
}
