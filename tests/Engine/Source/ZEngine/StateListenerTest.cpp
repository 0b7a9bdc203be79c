// State listeners: registration for the listener's life, the order of every
// notification, and changes to the set while a notification runs. None of
// this needs the services, so the application is not initialised here.
#include "AppTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

using AppTest::EventLog;
using AppTest::RecordingListener;
using testing::ElementsAre;
using testing::IsEmpty;

TEST(StateListenerTest, EveryNotificationGoesBySmallerKeyThenLowerAddress)
{
    ZEngine::Application app;
    EventLog log;
    // Three listeners in one array, so their addresses ascend in this order.
    std::optional<RecordingListener> listeners[3];
    listeners[0].emplace(&app, 5, "first5", log);
    listeners[1].emplace(&app, -1000, "low", log);
    listeners[2].emplace(&app, 5, "second5", log);

    app.Start();
    app.Resize(640, 480);
    app.Stop();
    EXPECT_THAT(log, ElementsAre("low.start", "first5.start", "second5.start",                         //
                                 "low.resized(640x480)", "first5.resized(640x480)", "second5.resized(640x480)",
                                 "low.stop", "first5.stop", "second5.stop"));
}

TEST(StateListenerTest, CompareOrderIsAStrictOrder)
{
    EventLog log;
    RecordingListener a(nullptr, 0, "a", log), b(nullptr, 0, "b", log), c(nullptr, -1, "c", log);
    const auto less = &ZEngine::ApplicationStateChangeListener::CompareOrder;
    EXPECT_FALSE(less(&a, &a));
    EXPECT_NE(less(&a, &b), less(&b, &a));
    EXPECT_TRUE(less(&c, &a));
    EXPECT_FALSE(less(&a, &c));
}

TEST(StateListenerTest, ADestroyedListenerHearsNothingMore)
{
    ZEngine::Application app;
    EventLog log;
    RecordingListener kept(&app, 0, "kept", log);
    {
        RecordingListener gone(&app, 0, "gone", log);
    }
    RecordingListener unattached(nullptr, 0, "unattached", log);
    app.Start();
    EXPECT_THAT(log, ElementsAre("kept.start"));
}

TEST(StateListenerTest, ResizeNotifiesOnlyARealChangeOfSize)
{
    ZEngine::Application app;
    EventLog log;
    RecordingListener listener(&app, 0, "l", log);
    app.Resize(800, 600);
    app.Resize(800, 600);
    app.Resize(800, 601);
    EXPECT_THAT(log, ElementsAre("l.resized(800x600)", "l.resized(800x601)"));
    EXPECT_EQ(app.GetScreenSize().x, 800.0f);
    EXPECT_EQ(app.GetScreenSize().y, 601.0f);
}

TEST(StateListenerTest, AListenerMayDestroyAnotherDuringANotification)
{
    ZEngine::Application app;
    EventLog log;
    auto victim = std::make_unique<RecordingListener>(&app, 10, "victim", log);
    RecordingListener killer(&app, 0, "killer", log);
    RecordingListener late(&app, 20, "late", log);
    std::unique_ptr<RecordingListener> added;
    killer.onResized = [&] {
        victim.reset();
        // A listener added during a round hears from the next one.
        added = std::make_unique<RecordingListener>(&app, 15, "added", log);
    };
    app.Resize(100, 100);
    EXPECT_THAT(log, ElementsAre("killer.resized(100x100)", "late.resized(100x100)"));
    log.clear();
    killer.onResized = nullptr;
    app.Resize(200, 200);
    EXPECT_THAT(log, ElementsAre("killer.resized(200x200)", "added.resized(200x200)", "late.resized(200x200)"));
}

TEST(StateListenerTest, AListenerOutlivingItsApplicationIsDetached)
{
    EventLog log;
    auto app = std::make_unique<ZEngine::Application>();
    RecordingListener survivor(app.get(), 0, "s", log);
    EXPECT_EQ(survivor.GetApplication(), app.get());
    app.reset();
    EXPECT_EQ(survivor.GetApplication(), nullptr);
    // Its destructor must not reach the deleted application (the address
    // sanitizer checks this).
}
