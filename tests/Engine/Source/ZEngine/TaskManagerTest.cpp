// The task manager: deferred additions and removals, pausing and hiding of
// the tasks below, and drawing from the bottom task up.
#include "AppTestSupport.h"
#include "ZEngine/TaskManager.h"
#include "ZUtil/TimeStep.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using AppTest::EventLog;
using AppTest::RecordingTask;
using testing::ElementsAre;
using testing::IsEmpty;

namespace
{
    // Fixture whose tasks all write into one log, with helpers that run one update or one render
    // and hand back only the events that step caused.
    class TaskManagerTest : public testing::Test
    {
    protected:
        std::shared_ptr<RecordingTask> Make(const std::string& name)
        {
            // Every task made here shares the fixture's log, so their lines interleave in call
            // order.
            return std::make_shared<RecordingTask>(name, log);
        }

        // One update; returns and clears the events it caused.
        EventLog Update()
        {
            manager.Update(ZUtil::TimeStep(0.016f, 1, 0.016f, 1.0f));
            return Take();
        }

        EventLog Render()
        {
            // Renders with a null target and returns the events the render caused.
            manager.Render(nullptr);
            return Take();
        }

        EventLog Take()
        {
            // Swapping with an empty log moves the collected events out without copying and leaves
            // the fixture log empty for the next step.
            EventLog events;
            events.swap(log);
            return events;
        }

        // Declared before the manager, so the manager is destroyed first and anything it causes
        // while being destroyed still finds the log alive.
        EventLog log;
        ZEngine::TaskManager manager;
    };
}

TEST_F(TaskManagerTest, AdditionsTakeEffectAtTheNextUpdateAndRenderGoesBottomUp)
{
    auto a = Make("A"), b = Make("B");
    manager.AddTask(a);
    manager.AddTask(b);
    EXPECT_THAT(Take(), IsEmpty());
    EXPECT_THAT(Render(), IsEmpty()) << "nothing is drawn before the first update";

    EventLog first = Update();
    // ASSERT ends the test on a wrong size, so the slices below cannot run past the end.
    ASSERT_EQ(first.size(), 4u);
    // Additions come first (among themselves in no set order), then the walk.
    EXPECT_THAT(EventLog(first.begin(), first.begin() + 2),
                testing::UnorderedElementsAre("A.added", "B.added"));
    EXPECT_THAT(EventLog(first.begin() + 2, first.end()), ElementsAre("A.update", "B.update"));
    // Rendering goes through the list backwards, so B, added last, is drawn first and A is drawn
    // over it.
    EXPECT_THAT(Render(), ElementsAre("B.render", "A.render"));
    EXPECT_THAT(Update(), ElementsAre("A.update", "B.update"));
}

TEST_F(TaskManagerTest, ATaskAddedDuringAnUpdateJoinsAtTheNextOne)
{
    auto a = Make("A"), b = Make("B");
    // The hook is not cleared, so the addition is requested again whenever A's hook runs later.
    a->onUpdate = [&] { manager.AddTask(b); };
    manager.AddTask(a);

    EXPECT_THAT(Update(), ElementsAre("A.added", "A.update"));
    EXPECT_THAT(Render(), ElementsAre("A.render")) << "not drawn before it was updated";
    EXPECT_THAT(Update(), ElementsAre("B.added", "A.update", "B.update"));
    EXPECT_THAT(Render(), ElementsAre("B.render", "A.render"));
}

TEST_F(TaskManagerTest, ATaskRemovedDuringTheWalkStillRunsThisFrame)
{
    auto a = Make("A"), c = Make("C");
    manager.AddTask(a);
    manager.AddTask(c);
    Update();
    // A removes C in the middle of the walk; C still updates and renders this frame and hears of
    // its removal only at the start of the next update.
    a->onUpdate = [&] { manager.RemoveTask(c); };

    EXPECT_THAT(Update(), ElementsAre("A.update", "C.update"));
    EXPECT_THAT(Render(), ElementsAre("C.render", "A.render"));
    // Clearing the hook stops A from asking to remove C on later updates.
    a->onUpdate = nullptr;
    EXPECT_THAT(Update(), ElementsAre("C.removed", "A.update"));
    EXPECT_THAT(Render(), ElementsAre("A.render"));
}

TEST_F(TaskManagerTest, RepeatedAndUnmatchedChangesAreIgnored)
{
    auto a = Make("A"), stranger = Make("X");
    manager.AddTask(a);
    // Each of these is a repeat, an insert relative to itself, a removal of a task never added, or
    // a null task, and none of them adds a second A.
    manager.AddTask(a);
    manager.AddTaskFirst(a);
    manager.InsertTaskAfter(a, a);
    manager.RemoveTask(stranger);
    manager.AddTask(nullptr);
    EXPECT_THAT(Update(), ElementsAre("A.added", "A.update"));
    manager.AddTask(a);
    // A task already listed is not added again, so it hears no second "added".
    EXPECT_THAT(Update(), ElementsAre("A.update"));
}

TEST_F(TaskManagerTest, AddedThenRemovedBeforeAnUpdateHearsOnlyTheRemoval)
{
    auto a = Make("A");
    manager.AddTask(a);
    manager.RemoveTask(a);
    // The pending addition is cancelled, so A hears only "removed" and is gone from the next walk.
    EXPECT_THAT(Update(), ElementsAre("A.removed"));
    EXPECT_THAT(Update(), IsEmpty());
}

TEST_F(TaskManagerTest, RemovedThenAddedAgainIsAddedAfreshAtTheNewPlace)
{
    auto a = Make("A"), b = Make("B");
    manager.AddTask(a);
    manager.AddTask(b);
    b->pauseAfter = true;
    a->pauseAfter = true;
    Update();
    Update();
    ASSERT_TRUE(b->IsPaused());

    manager.RemoveTask(b);
    manager.AddTaskFirst(b);
    // A no longer pauses, but B keeps pauseAfter and now sits above A, so A is the one paused.
    a->pauseAfter = false;
    // No removal is heard; the flags are cleared, so B starts unpaused and
    // hears nothing about pausing; it is now on top.
    EXPECT_THAT(Update(), ElementsAre("B.added", "B.update", "A.paused", "A.update(paused)"));
}

TEST_F(TaskManagerTest, PlacesOfInsertedTasks)
{
    struct Case
    {
        const char* what;
        std::function<void(ZEngine::TaskManager&, std::shared_ptr<RecordingTask>, std::shared_ptr<RecordingTask>,
                           std::shared_ptr<RecordingTask>)>
            insert; // (manager, new task, first listed, a task not listed)
        std::vector<std::string> order;
    };
    // Each case starts from the order A, B; X is never added, so inserting after it goes to the
    // end and inserting before it goes to the start.
    const Case cases[] = {
        {"AddTask appends", [](auto& m, auto n, auto, auto) { m.AddTask(n); }, {"A", "B", "N"}},
        {"AddTaskFirst puts on top", [](auto& m, auto n, auto, auto) { m.AddTaskFirst(n); }, {"N", "A", "B"}},
        {"after A", [](auto& m, auto n, auto a, auto) { m.InsertTaskAfter(n, a); }, {"A", "N", "B"}},
        {"before A", [](auto& m, auto n, auto a, auto) { m.InsertTaskBefore(n, a); }, {"N", "A", "B"}},
        {"after a task not listed goes last", [](auto& m, auto n, auto, auto x) { m.InsertTaskAfter(n, x); },
         {"A", "B", "N"}},
        {"before a task not listed goes first", [](auto& m, auto n, auto, auto x) { m.InsertTaskBefore(n, x); },
         {"N", "A", "B"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ZEngine::TaskManager m;
        EventLog events;
        auto a = std::make_shared<RecordingTask>("A", events);
        auto b = std::make_shared<RecordingTask>("B", events);
        auto n = std::make_shared<RecordingTask>("N", events);
        auto x = std::make_shared<RecordingTask>("X", events);
        m.AddTask(a);
        m.AddTask(b);
        c.insert(m, n, a, x);
        // The first update applies the pending additions and logs their "added" events; these are
        // cleared so the second update shows only the walk order.
        m.Update(ZUtil::TimeStep::Zero());
        events.clear();
        m.Update(ZUtil::TimeStep::Zero());
        std::vector<std::string> expected;
        for (const std::string& name : c.order)
            expected.push_back(name + ".update");
        EXPECT_EQ(events, expected);
    }
}

TEST_F(TaskManagerTest, ATaskReturningTruePausesTheTasksAfterItUntilItStops)
{
    auto a = Make("A"), b = Make("B"), c = Make("C");
    for (auto& t : {a, b, c})
        manager.AddTask(t);
    Update();

    a->pauseAfter = true;
    // Tasks below A hear "paused" once, on the frame they become paused, and then update in paused
    // mode.
    EXPECT_THAT(Update(), ElementsAre("A.update", "B.paused", "B.update(paused)", "C.paused", "C.update(paused)"));
    EXPECT_THAT(Update(), ElementsAre("A.update", "B.update(paused)", "C.update(paused)"));
    // The pausing task itself stays unpaused.
    EXPECT_FALSE(a->IsPaused());

    a->pauseAfter = false;
    EXPECT_THAT(Update(), ElementsAre("A.update", "B.resumed", "B.update", "C.resumed", "C.update"));
    EXPECT_THAT(Render(), ElementsAre("C.render", "B.render", "A.render")) << "pausing does not hide";
}

TEST_F(TaskManagerTest, APausedTaskStaysPausedWhileAnyTaskAboveItPauses)
{
    auto a = Make("A"), b = Make("B"), c = Make("C");
    for (auto& t : {a, b, c})
        manager.AddTask(t);
    Update();
    a->pauseAfter = true;
    b->pauseAfter = true;
    Update();
    a->pauseAfter = false;
    // A stops pausing, so B resumes, but C stays paused because B, still above it, keeps pausing.
    EXPECT_THAT(Update(), ElementsAre("A.update", "B.resumed", "B.update", "C.update(paused)"));

    // A task that leaves while paused hears no resumption.
    manager.RemoveTask(c);
    b->pauseAfter = false;
    // C left while paused and heard no resumption; the remaining two run normally.
    EXPECT_THAT(Update(), ElementsAre("C.removed", "A.update", "B.update"));
}

TEST_F(TaskManagerTest, AnOpaqueTaskHidesTheTasksAfterItFromRendering)
{
    auto a = Make("A"), b = Make("B"), c = Make("C");
    for (auto& t : {a, b, c})
        manager.AddTask(t);
    b->opaque = true;
    // IsSupersetOf is used because this first update also logs the "added" events.
    EXPECT_THAT(Update(), testing::IsSupersetOf({"A.update", "B.update", "C.update"}))
        << "hidden tasks are still updated";
    EXPECT_TRUE(c->IsHidden());
    EXPECT_FALSE(b->IsHidden());
    // C is hidden, so rendering skips it and starts with B.
    EXPECT_THAT(Render(), ElementsAre("B.render", "A.render"));

    b->opaque = false;
    Update();
    EXPECT_THAT(Render(), ElementsAre("C.render", "B.render", "A.render"));
}

TEST_F(TaskManagerTest, TheManagerKeepsARemovedTaskAliveUntilItHasHeardOfIt)
{
    auto a = Make("A");
    bool destroyed = false;
    a->onDestroyed = [&] { destroyed = true; };
    manager.AddTask(a);
    Update();
    manager.RemoveTask(a);
    a.reset();
    // The manager still holds a reference, so releasing the test's pointer does not destroy A.
    EXPECT_FALSE(destroyed);
    manager.Render(nullptr);
    EXPECT_THAT(Take(), ElementsAre("A.render")) << "still in this frame's snapshot";
    EXPECT_THAT(Update(), ElementsAre("A.removed"));
    // The update that delivers the removal also drops the manager's last reference, which destroys
    // A.
    EXPECT_TRUE(destroyed);
}

TEST_F(TaskManagerTest, TasksMayRemoveThemselvesAndOthersFromTheirNotifications)
{
    auto b = Make("B");
    manager.AddTask(b);
    Update();
    // A task that leaves again as soon as it joins, and takes B along.
    struct Leaver : RecordingTask
    {
        using RecordingTask::RecordingTask;
        void OnAdded() override
        {
            // The base call logs "L.added" before the removals.
            RecordingTask::OnAdded();
            // self is a weak_ptr because a shared_ptr to itself would keep the Leaver alive
            // forever; lock gives a strong pointer for the duration of this call.
            manager->RemoveTask(self.lock());
            manager->RemoveTask(other);
        }
        ZEngine::TaskManager* manager = nullptr;
        std::weak_ptr<Task> self;
        std::shared_ptr<Task> other;
    };
    auto leaver = std::make_shared<Leaver>("L", log);
    leaver->manager = &manager;
    leaver->self = leaver;
    leaver->other = b;
    manager.AddTask(leaver);
    EventLog events = Update();
    // Drops the Leaver's hold on B, so only the test's own pointer keeps B alive.
    leaver->other.reset();
    // Both removals are handled before the walk, which is empty.
    EXPECT_THAT(events, testing::UnorderedElementsAre("L.added", "L.removed", "B.removed"));
    // Both tasks left before any walk, so nothing is drawn.
    EXPECT_THAT(Render(), IsEmpty());
}
