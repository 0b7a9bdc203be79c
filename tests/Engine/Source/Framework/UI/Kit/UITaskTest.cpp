#include "KitRig.h"

#include "Framework/UI/Kit/UITask.h"
#include "ZEngine/Task.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using KitTest::KitRig;
using KitTest::Probe;

namespace
{
    using Events = std::vector<std::string>;

    // A UI task over a probe.
    class ProbeTask : public App::UITask
    {
    public:
        ProbeTask(ZEngine::Application* application, std::shared_ptr<Probe> root, b2Vec2 minimum = b2Vec2(0, 0),
                  b2Vec2 anchor = b2Vec2(0.5f, 0.5f), bool blocks = true)
            : UITask(application, false, blocks, minimum, anchor)
        {
            SetRoot(std::move(root));
        }
    };

    // Records whether the task manager had paused it in each update.
    class Follower : public ZEngine::Task
    {
    public:
        bool IsOpaque() const override { return false; }
        void OnAdded() override {}
        void OnRemoved() override {}
        void OnPaused() override {}
        void OnResumed() override {}
        bool Update(const ZUtil::TimeStep&) override
        {
            paused.push_back(IsPaused());
            return false;
        }
        void Render(ZRenderer::IRenderer*) override {}
        std::vector<bool> paused;
    };

    class UITaskTest : public testing::Test
    {
    protected:
        void SetUp() override
        {
            rig = std::make_unique<KitRig>(640, 480);
            if (!rig->Start())
                GTEST_SKIP() << "no X display";
            probe = std::make_shared<Probe>(100, 50);
        }
        void TearDown() override
        {
            task.reset();
            probe.reset();
            rig.reset();
        }

        // Adds the task first in the task list and runs its first update, in
        // which the animation becomes idle.
        void Show(bool blocks = true)
        {
            task = std::make_shared<ProbeTask>(rig->AppPointer(), probe, b2Vec2(0, 0), b2Vec2(0.5f, 0.5f), blocks);
            rig->Tasks().AddTaskFirst(task);
            rig->Frame();
            probe->events.clear();
        }

        // The probe is 100 x 50, centred: (270, 215) to (370, 265).
        std::unique_ptr<KitRig> rig;
        std::shared_ptr<Probe> probe;
        std::shared_ptr<ProbeTask> task;
    };
}

TEST_F(UITaskTest, TheRootIsPlacedAtTheAnchorAndAtLeastAtTheMinimumSize)
{
    struct Case
    {
        const char* what;
        b2Vec2 desired, minimum, anchor;
        float x, y, width, height;
    };
    const Case cases[] = {
        {"centred at the minimum width", {100, 50}, {280, 0}, {0.5f, 0.5f}, 180, 215, 280, 50},
        {"larger than the minimum", {300, 60}, {280, 40}, {0.5f, 0.5f}, 170, 210, 300, 60},
        {"top right", {100, 50}, {0, 0}, {1, 1}, 540, 430, 100, 50},
        {"larger than the screen: at negative x", {800, 100}, {280, 0}, {0.5f, 0.5f}, -80, 190, 800, 100},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto root = std::make_shared<Probe>(c.desired.x, c.desired.y);
        ProbeTask placed(rig->AppPointer(), root, c.minimum, c.anchor);
        // Laid out when it joins the task list, with a zero step.
        placed.OnAdded();
        ASSERT_EQ(root->updates.size(), 1u);
        EXPECT_EQ(root->updates[0], 0.0f);
        EXPECT_FLOAT_EQ(root->GetX(), c.x);
        EXPECT_FLOAT_EQ(root->GetY(), c.y);
        EXPECT_FLOAT_EQ(root->GetWidth(), c.width);
        EXPECT_FLOAT_EQ(root->GetHeight(), c.height);
    }

    // Every update lays it out again with the frame's step, then it is drawn.
    Show();
    rig->Frame();
    EXPECT_FLOAT_EQ(probe->updates.back(), 1.0f / 60.0f);
    EXPECT_FLOAT_EQ(probe->GetX(), 270);
    EXPECT_GT(probe->renders, 0);
}

TEST_F(UITaskTest, PointerSlotZeroAndTheWheelReachTheRootThroughTheApplication)
{
    Show();
    rig->Press(300, 240);
    rig->Frame();
    // The press, then a move in the same step.
    EXPECT_EQ(probe->events, (Events{"down", "move"}));
    EXPECT_TRUE(probe->IsPressed());
    EXPECT_FLOAT_EQ(probe->lastX, 300);
    EXPECT_FLOAT_EQ(probe->lastY, 240);
    rig->Frame();
    rig->Move(310, 250);
    rig->Frame();
    EXPECT_EQ(probe->events, (Events{"down", "move", "move", "move"}));
    EXPECT_FLOAT_EQ(probe->lastY, 250);
    rig->Release(310, 250);
    rig->Frame();
    EXPECT_EQ(probe->events.back(), "up");
    EXPECT_EQ(probe->clicks, 1);
    rig->Frame();
    EXPECT_EQ(probe->events.back(), "up"); // nothing while the pointer is up

    rig->Scroll(2);
    rig->Frame();
    EXPECT_EQ(probe->events.back(), "scroll 2");
    rig->Press(300, 240);
    rig->Frame();
    rig->Cancel(300, 240);
    rig->Frame();
    EXPECT_EQ(probe->events.back(), "cancel");
    EXPECT_FALSE(probe->IsPressed());
}

TEST_F(UITaskTest, TheFirstUpdateIgnoresThePointer)
{
    task = std::make_shared<ProbeTask>(rig->AppPointer(), probe);
    rig->Tasks().AddTaskFirst(task);
    rig->Press(300, 240);
    rig->Frame();
    EXPECT_TRUE(probe->events.empty());
    EXPECT_FALSE(probe->IsPressed());
    rig->Frame();
    EXPECT_EQ(probe->events, (Events{"move"})); // held, but its press was not seen
}

TEST_F(UITaskTest, NoPointerEventsReachTheTreeWhileATransitionRuns)
{
    Show();
    // Pressed before the transition: the press stays through it.
    rig->Press(300, 240);
    rig->Frame();
    ASSERT_TRUE(probe->IsPressed());
    task->StartExitToRight(nullptr);
    rig->Frame(); // the start takes effect in this update's animation step
    EXPECT_TRUE(task->IsExiting());
    probe->events.clear();
    rig->Release(300, 240);
    for (int update = 2; update <= 9; ++update)
    {
        if (update == 4)
            rig->Press(300, 240);
        if (update == 6)
            rig->Scroll(1);
        rig->Frame();
        EXPECT_TRUE(probe->events.empty()) << "update " << update;
    }
    EXPECT_FALSE(task->IsExiting());
    EXPECT_TRUE(probe->IsPressed()); // its release went unseen
    // Idle again: the held pointer's moves arrive.
    rig->Frame();
    EXPECT_EQ(probe->events, (Events{"move"}));
}

TEST_F(UITaskTest, ItStopsTheTasksAfterItWhenItBlocksThem)
{
    for (bool blocks : {true, false})
    {
        SCOPED_TRACE(blocks ? "blocking" : "not blocking");
        auto follower = std::make_shared<Follower>();
        rig->Tasks().AddTaskFirst(follower);
        Show(blocks);
        rig->Frame();
        ASSERT_FALSE(follower->paused.empty());
        EXPECT_EQ(follower->paused.back(), blocks);
        rig->Tasks().RemoveTask(task);
        rig->Tasks().RemoveTask(follower);
        rig->Frame();
    }

    // A UI task paused by one before it does nothing and passes the pause on.
    Show();
    auto other = std::make_shared<ProbeTask>(rig->AppPointer(), std::make_shared<Probe>(10, 10));
    rig->Tasks().AddTaskFirst(other);
    rig->Frame();
    const size_t updates = probe->updates.size();
    rig->Frames(3);
    EXPECT_EQ(probe->updates.size(), updates);
}
