/*
 * Drives a PointerObserverRegistry with scripted pointer calls and checks a recording observer's
 * log of how contact ids map onto a fixed set of slots. A down takes the lowest free slot, and an
 * up or cancel frees it. A move of a contact that is not down hovers on a free slot without taking
 * it. CancelAll ends every held contact. A slot-querying observer shows when a slot counts as
 * taken relative to dispatch.
 */
#include <gtest/gtest.h>

#include "RecordingObservers.h"

using namespace ZEngine;
using InputTest::Log;
using InputTest::RecordingPointerObserver;

namespace
{
    // CancelAll uses none of the other fields of a call.
    enum class Op { Down, Move, Up, Cancel, CancelAll };

    struct PointerCall
    {
        Op op;
        uint32_t id;
        int kind;
        float x;
        float y;
        float time;
    };

    void Play(PointerObserverRegistry& registry, const std::vector<PointerCall>& calls)
    {
        for (const PointerCall& c : calls)
        {
            b2Vec2 p(c.x, c.y);
            switch (c.op)
            {
            case Op::Down: registry.OnPointerDown(c.id, c.kind, p, c.time); break;
            case Op::Move: registry.OnPointerMove(c.id, c.kind, p, c.time); break;
            case Op::Up: registry.OnPointerUp(c.id, c.kind, p, c.time); break;
            case Op::Cancel: registry.OnPointerCancel(c.id, c.kind, p, c.time); break;
            case Op::CancelAll: registry.CancelAll(); break;
            }
        }
    }

    struct Scenario
    {
        const char* name;
        std::vector<PointerCall> calls;
        Log expected;
    };

    // Each scenario gets a fresh registry and observer, so all slots start free. A log line gives
    // slot, kind, position and time.
    void RunScenarios(const std::vector<Scenario>& scenarios)
    {
        for (const Scenario& s : scenarios)
        {
            PointerObserverRegistry registry;
            Log log;
            RecordingPointerObserver observer(&registry, log);
            Play(registry, s.calls);
            EXPECT_EQ(s.expected, log) << s.name;
        }
    }
}

// In the first scenario ids 100, 200 and 300 take slots 0 to 2. After 200 lifts, 400 takes the
// freed slot 1, while 300 keeps slot 2. Two held buttons with ids 1 and 2 hold separate slots, and
// each gets its own move.
TEST(PointerObserverRegistry, SlotsAreTakenLowestFreeFirst)
{
    // Both hover moves land on slot 0 while nothing is down; once id 1 holds slot 0, id 2 hovers
    // on slot 1. When the mouse leaves, only held id 2 gets a cancel, and its later up is dropped.
    // CancelAll ends held ids 3 and 7 in ascending id order, so slot 1 goes before slot 0, with
    // kind 0, position (0, 0) and time 0. A second down of id 1 cancels it at the new position and
    // time and then retakes slot 0.
    RunScenarios({
        {"three fingers, the middle one lifts, a fourth takes its slot",
         {{Op::Down, 100, 6, 1, 1, 1}, {Op::Down, 200, 6, 2, 2, 1}, {Op::Down, 300, 6, 3, 3, 1},
          {Op::Up, 200, 6, 2, 2, 2}, {Op::Down, 400, 6, 4, 4, 3}, {Op::Move, 300, 6, 5, 5, 4}},
         {"down slot 0 kind 6 (1,1) @1", "down slot 1 kind 6 (2,2) @1", "down slot 2 kind 6 (3,3) @1",
          "up slot 1 kind 6 (2,2) @2", "down slot 1 kind 6 (4,4) @3", "move slot 2 kind 6 (5,5) @4"}},
        {"left then right button; the mouse moves both",
         {{Op::Down, 1, 1, 10, 10, 1}, {Op::Down, 2, 2, 10, 10, 2},
          {Op::Move, 1, 1, 11, 10, 3}, {Op::Move, 2, 2, 11, 10, 3}},
         {"down slot 0 kind 1 (10,10) @1", "down slot 1 kind 2 (10,10) @2",
          "move slot 0 kind 1 (11,10) @3", "move slot 1 kind 2 (11,10) @3"}},
        {"a hovering mouse moves on the lowest free slot without taking it",
         {{Op::Move, 1, 1, 5, 6, 1}, {Op::Move, 2, 2, 5, 6, 1}, {Op::Down, 1, 1, 5, 6, 2},
          {Op::Move, 1, 1, 7, 6, 3}, {Op::Move, 2, 2, 7, 6, 3}},
         {"move slot 0 kind 1 (5,6) @1", "move slot 0 kind 2 (5,6) @1", "down slot 0 kind 1 (5,6) @2",
          "move slot 0 kind 1 (7,6) @3", "move slot 1 kind 2 (7,6) @3"}},
        {"ends of contacts that are not down are dropped",
         {{Op::Cancel, 1, 1, 0, 0, 1}, {Op::Cancel, 2, 2, 0, 0, 1}, {Op::Up, 9, 6, 0, 0, 1}},
         {}},
        {"the mouse leaving with the right button held cancels its slot",
         {{Op::Down, 2, 2, 30, 40, 1}, {Op::Cancel, 1, 1, 0, 720, 2}, {Op::Cancel, 2, 2, 0, 720, 2},
          {Op::Up, 2, 2, 30, 40, 3}},
         {"down slot 0 kind 2 (30,40) @1", "cancel slot 0 kind 2 (0,720) @2"}},
        {"cancel-all ends held contacts by ascending id, at the origin, time 0",
         {{Op::Down, 7, 6, 1, 1, 1}, {Op::Down, 3, 6, 2, 2, 1}, {Op::Down, 5, 6, 3, 3, 1},
          {Op::Up, 5, 6, 3, 3, 2}, {Op::CancelAll, 0, 0, 0, 0, 0}, {Op::CancelAll, 0, 0, 0, 0, 0}},
         {"down slot 0 kind 6 (1,1) @1", "down slot 1 kind 6 (2,2) @1", "down slot 2 kind 6 (3,3) @1",
          "up slot 2 kind 6 (3,3) @2", "cancel slot 1 kind 0 (0,0) @0", "cancel slot 0 kind 0 (0,0) @0"}},
        // A lost release must not hold a slot for ever.
        {"a second down of a held id cancels the old contact first",
         {{Op::Down, 1, 1, 1, 1, 1}, {Op::Down, 9, 6, 2, 2, 1}, {Op::Down, 1, 1, 3, 3, 2},
          {Op::Up, 1, 1, 4, 4, 3}, {Op::Down, 8, 6, 5, 5, 4}},
         {"down slot 0 kind 1 (1,1) @1", "down slot 1 kind 6 (2,2) @1", "cancel slot 0 kind 1 (3,3) @2",
          "down slot 0 kind 1 (3,3) @2", "up slot 0 kind 1 (4,4) @3", "down slot 0 kind 6 (5,5) @4"}},
    });
}

TEST(PointerObserverRegistry, ThirteenthContactIsDroppedWhileAllSlotsAreTaken)
{
    PointerObserverRegistry registry;
    Log log;
    // These twelve downs happen before the observer registers, so they never reach the log.
    for (uint32_t id = 1; id <= 12; ++id)
        registry.OnPointerDown(id, 6, b2Vec2(0, 0), 1);
    EXPECT_EQ(-1, registry.FindFreeSlot());

    RecordingPointerObserver observer(&registry, log);
    // With no free slot, id 13's down, move and up are all dropped. Lifting id 5 frees slot 4,
    // where id 13's next move then hovers.
    Play(registry, {{Op::Down, 13, 6, 1, 1, 2}, {Op::Move, 13, 6, 2, 2, 2}, {Op::Up, 13, 6, 2, 2, 3},
                    {Op::Up, 5, 6, 0, 0, 4}, {Op::Move, 13, 6, 3, 3, 5}});
    // Once a slot is free the dropped contact hovers there, never held.
    EXPECT_EQ((Log{"up slot 4 kind 6 (0,0) @4", "move slot 4 kind 6 (3,3) @5"}), log);
    // Slot 4 is still free, because a hover does not take a slot.
    EXPECT_EQ(4, registry.FindFreeSlot());
    EXPECT_EQ(12, registry.GetMaxPointers());
}

// Observers hear a down while its slot still counts as free.
TEST(PointerObserverRegistry, SlotIsTakenAfterTheDownIsDispatched)
{
    class SlotQuery : public PointerObserver
    {
    public:
        explicit SlotQuery(PointerObserverRegistry* r) : PointerObserver(r), registry(r) {}
        void PostUpdate(const ZUtil::TimeStep&) override {}
        void OnPointerEvent(int slot, int, int, const b2Vec2&, float) override
        {
            // Records the dispatched slot together with the lowest free slot seen during that
            // dispatch.
            seen.push_back({slot, registry->FindFreeSlot()});
        }
        void OnScroll(float, float) override {}
        PointerObserverRegistry* registry;
        std::vector<std::pair<int, int>> seen;
    };

    PointerObserverRegistry registry;
    SlotQuery query(&registry);
    registry.OnPointerDown(1, 1, b2Vec2(0, 0), 1);
    registry.OnPointerDown(2, 2, b2Vec2(0, 0), 1);
    registry.OnPointerUp(1, 1, b2Vec2(0, 0), 2);
    // The first down reports slot 0 while slot 0 still counts as free. During the up of slot 0 the
    // lowest free slot is 2, so the slot is freed only after dispatch.
    EXPECT_EQ((std::vector<std::pair<int, int>>{{0, 0}, {1, 1}, {0, 2}}), query.seen);
    EXPECT_EQ(0, registry.FindFreeSlot());
}

TEST(PointerObserverRegistry, ScrollAndFrameCallsReachObservers)
{
    PointerObserverRegistry registry;
    Log log;
    RecordingPointerObserver observer(&registry, log);
    registry.PreUpdate(InputTest::Frame());
    registry.OnScroll(-2.0f, 1);
    registry.PostUpdate(InputTest::Frame());
    // Calls reach the observer in the order made: pre-update, scroll, post-update.
    EXPECT_EQ((Log{"pre", "scroll -2", "post"}), log);
}
