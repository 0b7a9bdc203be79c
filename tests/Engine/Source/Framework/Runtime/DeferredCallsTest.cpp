// Deferred calls run once, lowest key first, only while flushing is enabled;
// a flush inside a running call runs only what sorts before it; factories
// flush when their creation scope closes.
#include "Framework/Runtime/LevelRuntime.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
    using Log = std::vector<std::string>;

    // The call keeps the log by reference and the name by copy, so the log must outlive any queued
    // call.
    std::function<void()> Write(Log& log, const std::string& name)
    {
        return [&log, name] { log.push_back(name); };
    }

    // What a factory does: construct inside a creation scope, which queues
    // the new object's activation.
    void CreateObject(App::LevelRuntime& level, Log& log, const std::string& name, int32_t key)
    {
        // Flushing is held off while the scope is open. When it closes at return, the queue
        // flushes if the level has started.
        App::LevelRuntime::CreationScope scope(&level);
        level.AddDeferredCall(Write(log, name), key);
    }

    // A name for the trace, a function that fills a fresh level's queue, and the log expected once
    // the level starts.
    struct Case
    {
        const char* name;
        std::function<void(App::LevelRuntime&, Log&)> queue;
        std::vector<std::string> expected;
    };
}

TEST(DeferredCallsTest, Cases)
{
    const std::vector<Case> cases = {
        {"keys 5, -3, 5, 0",
         [](App::LevelRuntime& level, Log& log) {
             // Lowest key first and equal keys in the order queued: -3, 0, 5a, 5b.
             level.AddDeferredCall(Write(log, "5a"), 5);
             level.AddDeferredCall(Write(log, "-3"), -3);
             level.AddDeferredCall(Write(log, "5b"), 5);
             level.AddDeferredCall(Write(log, "0"), 0);
         },
         {"-3", "0", "5a", "5b"}},
        {"a call that queues an earlier and an equal key",
         [](App::LevelRuntime& level, Log& log) {
             // A runs at key 0 and queues X at -10 and Y at 0. X still runs next, because it sorts
             // lowest. Y waits behind B0, which was queued earlier at the same key.
             level.AddDeferredCall(
                 [&level, &log] {
                     log.push_back("A");
                     level.AddDeferredCall(Write(log, "X-10"), -10);
                     level.AddDeferredCall(Write(log, "Y0"), 0);
                 },
                 0);
             level.AddDeferredCall(Write(log, "B0"), 0);
         },
         {"A", "X-10", "B0", "Y0"}},
        {"an object created by an instance's set-up activates after the other instances",
         [](App::LevelRuntime& level, Log& log) {
             // The factory's flush runs only keys before the running -6000, so the object's key-0
             // call waits until instance2 has run.
             level.AddDeferredCall(
                 [&level, &log] {
                     log.push_back("instance1");
                     CreateObject(level, log, "behaviour", 0);
                     log.push_back("factory returned");
                 },
                 -6000);
             level.AddDeferredCall(Write(log, "instance2"), -6000);
         },
         {"instance1", "factory returned", "instance2", "behaviour"}},
        {"a factory inside a call runs what its object queued ahead of the running call",
         [](App::LevelRuntime& level, Log& log) {
             // Reversed: the running call is at 0 and the object's call at -6000 sorts before it,
             // so the closing scope runs it before the factory returns.
             level.AddDeferredCall(
                 [&level, &log] {
                     log.push_back("behaviour0");
                     CreateObject(level, log, "instance-6000", -6000);
                     log.push_back("factory returned");
                 },
                 0);
         },
         {"behaviour0", "instance-6000", "factory returned"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        App::LevelRuntime level(nullptr, nullptr);
        Log log;
        c.queue(level, log);
        // Before StartDeferredCalls a flush runs nothing and leaves the queue intact.
        level.FlushDeferredCalls();
        EXPECT_TRUE(log.empty()) << "nothing runs before the level has started";
        level.StartDeferredCalls();
        EXPECT_EQ(log, c.expected);
        // An empty queue afterwards shows each call ran once and none was left behind.
        EXPECT_EQ(level.GetDeferredCallCount(), 0u);
    }
}

TEST(DeferredCallsTest, AnObjectCreatedWhileTheLevelRunsIsActivatedBeforeItsFactoryReturns)
{
    App::LevelRuntime level(nullptr, nullptr);
    level.StartDeferredCalls();
    Log log;
    // With the level started and no call running, the closing scope runs the new object's call at
    // once.
    CreateObject(level, log, "activated", 0);
    log.push_back("returned");
    EXPECT_THAT(log, testing::ElementsAre("activated", "returned"));
}

TEST(DeferredCallsTest, AFailingConstructionStillClosesItsScope)
{
    App::LevelRuntime level(nullptr, nullptr);
    level.StartDeferredCalls();
    Log log;
    // The scope closes while the exception unwinds: the queued call still runs and flushing is
    // turned back on.
    EXPECT_THROW(
        {
            App::LevelRuntime::CreationScope scope(&level);
            level.AddDeferredCall(Write(log, "queued before the failure"), 0);
            EXPECT_FALSE(level.IsFlushingEnabled());
            throw std::runtime_error("construction failed");
        },
        std::runtime_error);
    EXPECT_TRUE(level.IsFlushingEnabled());
    EXPECT_THAT(log, testing::ElementsAre("queued before the failure"));

    // A second failure while the first leaves is logged, not fatal.
    EXPECT_THROW(
        {
            App::LevelRuntime::CreationScope scope(&level);
            level.AddDeferredCall([] { throw std::runtime_error("activation failed"); }, 0);
            throw std::runtime_error("construction failed");
        },
        std::runtime_error);
    // The activation that threw during unwinding was still taken off the queue.
    EXPECT_EQ(level.GetDeferredCallCount(), 0u);
}

TEST(DeferredCallsTest, ACallThatThrowsNeverRunsAgain)
{
    App::LevelRuntime level(nullptr, nullptr);
    Log log;
    int runs = 0;
    // A throwing call at key 0 ahead of a plain call at key 1.
    level.AddDeferredCall([&runs] {
        ++runs;
        throw std::runtime_error("boom");
    }, 0);
    level.AddDeferredCall(Write(log, "next"), 1);
    // The exception leaves StartDeferredCalls. The thrown call is already off the queue, so the
    // later flush runs only "next".
    EXPECT_THROW(level.StartDeferredCalls(), std::runtime_error);
    level.FlushDeferredCalls();
    EXPECT_EQ(runs, 1);
    EXPECT_THAT(log, testing::ElementsAre("next"));
}

TEST(DeferredCallsTest, UpdateListenersRunInKeyOrderWhenTheirCategoryHasBitZero)
{
    App::LevelRuntime level(nullptr, nullptr);
    Log log;
    // Key 1000 with the default category. "never" has category 2, which lacks bit zero, so it
    // never runs. "ui-once" has true as its third argument and runs only in the first update.
    level.AddUpdateListener([&log](const ZUtil::TimeStep&) { log.push_back("physics"); }, 1000);
    level.AddUpdateListener([&log](const ZUtil::TimeStep&) { log.push_back("never"); }, 0, false, 2);
    level.AddUpdateListener([&log](const ZUtil::TimeStep&) { log.push_back("ui-once"); }, -6000, true, 0xFF);
    level.AddUpdateListener([&log](const ZUtil::TimeStep&) { log.push_back("timers"); }, -1001);
    level.Update(ZUtil::TimeStep::Zero());
    level.Update(ZUtil::TimeStep::Zero());
    // Each update runs in key order -6000, -1001, 1000, and the second update has no ui-once.
    EXPECT_THAT(log, testing::ElementsAre("ui-once", "timers", "physics", "timers", "physics"));

    std::vector<float> widths;
    // A resize listener is given the size passed to OnScreenResized; here the width is 640.
    level.AddScreenResizeListener([&widths](const b2Vec2& size) { widths.push_back(size.x); }, 0);
    level.OnScreenResized(b2Vec2(640, 480));
    EXPECT_THAT(widths, testing::ElementsAre(640.0f));
}

// A call that queues many calls of its own key keeps running from its own
// copy while the queue grows (run under ASan).
TEST(DeferredCallsTest, QueueingManyCallsFromARunningCallIsSafe)
{
    App::LevelRuntime level(nullptr, nullptr);
    int ran = 0;
    const std::string owner = "still here";
    level.AddDeferredCall(
        [&level, &ran, owner] {
            for (int i = 0; i < 1000; ++i)
                level.AddDeferredCall([&ran] { ++ran; }, 0);
            EXPECT_EQ(owner, "still here");
        },
        0);
    level.StartDeferredCalls();
    // All 1000 calls share key 0 and were queued after the running call, so the same start runs
    // every one of them.
    EXPECT_EQ(ran, 1000);
}
