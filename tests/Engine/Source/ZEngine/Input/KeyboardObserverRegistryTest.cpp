/*
 * Drives a KeyboardObserverRegistry with raw press and release calls and checks recording
 * observers' logs. Only real changes of key state reach observers, and observers are called in
 * address order. An observer stops hearing events once it or its registry is destroyed. ReleaseAll
 * ends only the keys still held.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>

#include "RecordingObservers.h"
#include "ZEngine/Input/InputCodes.h"

using namespace ZEngine;
using InputTest::Log;
using InputTest::RecordingKeyboardObserver;

namespace
{
    struct KeyEvent
    {
        bool press;
        int32_t key;
        float time;
    };

    // Each event becomes one press or release call with its own time, with no frame update in
    // between.
    void Play(KeyboardObserverRegistry& registry, const std::vector<KeyEvent>& events)
    {
        for (const KeyEvent& e : events)
            e.press ? registry.OnKeyPressed(e.key, e.time) : registry.OnKeyReleased(e.key, e.time);
    }
}

TEST(KeyboardObserverRegistry, PassesOnlyChangesToObservers)
{
    struct Case
    {
        const char* name;
        std::vector<KeyEvent> events;
        Log expected;
    };
    // Each case gets a fresh registry and observer. A log line gives the key code in decimal and
    // the event time. Repeated presses of a held key are dropped until its release, and a press
    // and release with no Update between them both arrive.
    const Case cases[] = {
        {"auto-repeat reaches observers once",
         {{true, 'a', 1}, {true, 'a', 1.5f}, {true, 'a', 2}, {false, 'a', 3}},
         {"press 97 @1", "release 97 @3"}},
        {"release without press and second release are dropped",
         {{false, 'b', 1}, {true, 'b', 2}, {false, 'b', 3}, {false, 'b', 4}},
         {"press 98 @2", "release 98 @3"}},
        {"press and release between two frames both arrive",
         {{true, Keys::Space, 1}, {false, Keys::Space, 1}},
         {"press 7565411 @1", "release 7565411 @1"}},
        {"keys are independent",
         {{true, 'a', 1}, {true, 'b', 2}, {false, 'a', 3}, {true, 'a', 4}, {false, 'b', 5}},
         {"press 97 @1", "press 98 @2", "release 97 @3", "press 97 @4", "release 98 @5"}},
    };
    for (const Case& c : cases)
    {
        KeyboardObserverRegistry registry;
        Log log;
        RecordingKeyboardObserver observer(&registry, log);
        Play(registry, c.events);
        EXPECT_EQ(c.expected, log) << c.name;
    }
}

TEST(KeyboardObserverRegistry, UpdateReachesEveryObserver)
{
    KeyboardObserverRegistry registry;
    Log log;
    RecordingKeyboardObserver a(&registry, log, "a:");
    RecordingKeyboardObserver b(&registry, log, "b:");
    registry.Update(InputTest::Frame());
    // Sorting makes the check independent of which observer is called first.
    std::sort(log.begin(), log.end());
    EXPECT_EQ((Log{"a:update", "b:update"}), log);
}

// Observers are called in ascending address order, whatever the order in
// which they registered.
TEST(KeyboardObserverRegistry, DispatchFollowsObserverAddresses)
{
    KeyboardObserverRegistry registry;
    Log log;
    // Array elements lie at ascending addresses; emplacing them in the order 2, 0, 1 makes the
    // registration order differ from the address order.
    std::optional<RecordingKeyboardObserver> observers[3];
    observers[2].emplace(&registry, log, "2:");
    observers[0].emplace(&registry, log, "0:");
    observers[1].emplace(&registry, log, "1:");

    registry.OnKeyPressed('x', 1);
    EXPECT_EQ((Log{"0:press 120 @1", "1:press 120 @1", "2:press 120 @1"}), log);
}

TEST(KeyboardObserverRegistry, DestroyedObserverIsNoLongerCalled)
{
    KeyboardObserverRegistry registry;
    Log log;
    RecordingKeyboardObserver stays(&registry, log, "stays:");
    {
        // Leaving the block destroys this observer, which takes it out of the registry.
        RecordingKeyboardObserver leaves(&registry, log, "leaves:");
    }
    registry.OnKeyPressed('q', 1);
    EXPECT_EQ((Log{"stays:press 113 @1"}), log);
}

TEST(KeyboardObserverRegistry, ObserverWithoutRegistryIsNeverCalled)
{
    KeyboardObserverRegistry registry;
    Log log;
    {
        // An observer built with a null registry is never called and keeps reporting no registry.
        RecordingKeyboardObserver loose(nullptr, log);
        registry.OnKeyPressed('a', 1);
        registry.Update(InputTest::Frame());
        EXPECT_EQ(nullptr, loose.GetRegistry());
    }
    EXPECT_TRUE(log.empty());
}

// The registry may go first; the observer must not touch it afterwards
// (the address sanitizer would catch it).
TEST(KeyboardObserverRegistry, ObserverMayOutliveItsRegistry)
{
    Log log;
    auto registry = std::make_unique<KeyboardObserverRegistry>();
    auto observer = std::make_unique<RecordingKeyboardObserver>(registry.get(), log);
    // Destroying the registry clears the observer's registry pointer, so the observer's later
    // destruction must not reach the freed registry.
    registry.reset();
    EXPECT_EQ(nullptr, observer->GetRegistry());
    observer.reset();
}

// A window that loses focus never hears the releases of the keys held at that
// moment; ReleaseAll stands in for them.
TEST(KeyboardObserverRegistry, ReleaseAllReleasesHeldKeysInCodeOrder)
{
    KeyboardObserverRegistry registry;
    Log log;
    RecordingKeyboardObserver observer(&registry, log);
    // Up, 'z' and LShift are still held when ReleaseAll runs, while 'a' was already released.
    Play(registry, {{true, Keys::Up, 1}, {true, 'z', 1}, {true, 'a', 1}, {false, 'a', 2}, {true, Keys::LShift, 2}});
    log.clear();

    registry.ReleaseAll(5);
    // Releases come in ascending code order, 'z' as 122, then Up as 30064, then LShift as
    // 1819502196, each stamped with the time passed to ReleaseAll.
    EXPECT_EQ((Log{"release 122 @5", "release 30064 @5", "release 1819502196 @5"}), log);

    // Nothing is held any more: a second call and late releases are dropped,
    // and a new press gets through.
    log.clear();
    registry.ReleaseAll(6);
    Play(registry, {{false, Keys::Up, 7}, {true, Keys::Up, 8}});
    EXPECT_EQ((Log{"press 30064 @8"}), log);
}
