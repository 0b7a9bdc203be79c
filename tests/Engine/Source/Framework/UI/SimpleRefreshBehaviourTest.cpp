// The refresh base in the running game: a counting subclass on a screen's
// object refreshes once per update while the screens rest, once when its
// screen starts to show, and never behind a pausing screen.
#include "ScreenRig.h"

#include "Framework/UI/Refresh/SimpleRefreshBehaviour.h"

#include <gtest/gtest.h>

using FenmoorTest::MenuRig;
using FenmoorTest::MenuSketch;

namespace
{
    constexpr uint64_t Counted = 100; // screen with the counting object
    constexpr uint64_t Cover = 200;   // a screen that pauses what is under it
    constexpr uint64_t Counter = 150;

    int g_Refreshes = 0;

    class CountingRefresh : public App::SimpleRefreshBehaviour
    {
    public:
        CountingRefresh(App::Runtime* runtime, App::InstanceEntity* owner, App::SharedBehaviourData* data)
            : SimpleRefreshBehaviour(runtime, owner, data)
        {
        }

    protected:
        void Refresh() override { ++g_Refreshes; }
    };

    class SimpleRefreshBehaviourTest : public testing::Test
    {
    protected:
        void SetUp() override
        {
            FENMOOR_REQUIRE_DISPLAY();
            g_Refreshes = 0;
            App::BehaviourComponentRegistry::Get().Register(
                "CountingRefresh", App::CreateBehaviourComponentFactory<App::InstanceEntity, CountingRefresh>());
            MenuSketch menu;
            menu.AddCamera(320.0f, 240.0f, 1.0f);
            menu.AddScreen(Counted);
            menu.sketch.AddInstance(Counter, Counted + 1, {{"x", "10"}, {"y", "10"}, {"width", "10"}, {"height", "10"}},
                                    0);
            menu.sketch.instances.back().object.behaviours.push_back(FenmoorTest::Behaviour(Counter + 1, "CountingRefresh"));
            menu.AddScreen(Cover);
            if (!m_Rig.StartMenu(menu))
                GTEST_SKIP() << "no X display";
        }

        MenuRig m_Rig;
    };
}

TEST_F(SimpleRefreshBehaviourTest, OncePerRestingUpdateOnceAtWillShowNoneBehindAPausingScreen)
{
    // Hidden screens are paused: nothing yet.
    EXPECT_EQ(g_Refreshes, 0);

    m_Rig.Request([this](App::UiScreenManager& manager) { manager.Push(m_Rig.Layout(Counted), 1); });
    m_Rig.Frames(2); // asked in the first frame, taken at the start of the second
    EXPECT_EQ(g_Refreshes, 1) << "will-show, while the push runs";
    ASSERT_TRUE(m_Rig.FramesUntil([this] { return m_Rig.Manager()->IsIdle(); }));
    const int rested = g_Refreshes;
    m_Rig.Frames(5);
    EXPECT_EQ(g_Refreshes, rested + 5) << "one per update at rest";

    m_Rig.Request([this](App::UiScreenManager& manager) { manager.Push(m_Rig.Layout(Cover), 0); });
    m_Rig.Frames(3);
    const int covered = g_Refreshes;
    m_Rig.Frames(5);
    EXPECT_EQ(g_Refreshes, covered) << "behind a pausing screen";
}
