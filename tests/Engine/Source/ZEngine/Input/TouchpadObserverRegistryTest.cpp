/*
 * Drives TouchpadObserverRegistry with raw touch ids and checks, through one recording observer,
 * which slot each contact is given, which events are dropped, and how a re-used id and CancelAll
 * end contacts.
 */
#include <gtest/gtest.h>

#include "RecordingObservers.h"

using namespace ZEngine;
using InputTest::Log;
using InputTest::RecordingTouchpadObserver;

TEST(TouchpadObserverRegistry, FourSlotsLowestFreeFirst)
{
    TouchpadObserverRegistry registry;
    Log log;
    RecordingTouchpadObserver observer(&registry, log);
    EXPECT_EQ(4, registry.GetMaxTouches());

    for (uint32_t id = 10; id <= 14; ++id)      // the fifth touch finds no slot
        registry.OnTouchBegan(id, b2Vec2(0.1f * (id - 10), 0), 1);
    registry.OnTouchMoved(14, b2Vec2(1, 1), 2);
    // Id 11 holds slot 1, so its end frees that slot.
    registry.OnTouchEnded(11, b2Vec2(0.5f, 0), 3);
    registry.OnTouchMoved(14, b2Vec2(1, 1), 4);  // hovers on the freed slot
    registry.OnTouchEnded(14, b2Vec2(1, 1), 5);
    // With ids 10, 12 and 13 still on slots 0, 2 and 3, id 15 is logged on slot 1.
    registry.OnTouchBegan(15, b2Vec2(-1, 0), 6);

    EXPECT_EQ((Log{"down slot 0 (0,0) @1", "down slot 1 (0.1,0) @1", "down slot 2 (0.2,0) @1",
                   "down slot 3 (0.3,0) @1", "up slot 1 (0.5,0) @3", "move slot 1 (1,1) @4",
                   "down slot 1 (-1,0) @6"}),
              log);
}

TEST(TouchpadObserverRegistry, EndingContacts)
{
    TouchpadObserverRegistry registry;
    Log log;
    RecordingTouchpadObserver observer(&registry, log);
    registry.OnTouchBegan(8, b2Vec2(0.5f, 0.5f), 1);
    registry.OnTouchBegan(2, b2Vec2(-0.5f, 0.5f), 1);
    registry.OnTouchBegan(8, b2Vec2(0.25f, 0), 2);   // lost end: the old contact is cancelled
    registry.OnTouchCancelled(3, b2Vec2(0, 0), 2);   // not down: dropped
    // CancelAll logs slot 1 before slot 0, each at (0,0) and time 0.
    registry.CancelAll();
    registry.PostUpdate(InputTest::Frame());

    EXPECT_EQ((Log{"down slot 0 (0.5,0.5) @1", "down slot 1 (-0.5,0.5) @1", "cancel slot 0 (0.25,0) @2",
                   "down slot 0 (0.25,0) @2", "cancel slot 1 (0,0) @0", "cancel slot 0 (0,0) @0", "post"}),
              log);
    // Slot 0 is reported free again after the cancellations.
    EXPECT_EQ(0, registry.FindFreeSlot());
}
