// "UiMultiPageController" in the running game: pointer 0 drags the pages of
// a 400-unit-wide view (one window pixel per unit), releases pick a page,
// and the current page runs to it at 4 pages per second.
#include "ButtonRig.h"
#include "LogCapture.h"

#include "Framework/UI/Pages/UiMultiPageController.h"
#include "ZLog/LogLevel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using FenmoorTest::ButtonMenu;
using FenmoorTest::ButtonRig;
using FenmoorTest::MenuSketch;
namespace DB = Fenmoor::DataBuilder;

namespace
{
    // Collects every page value the recorder's listener receives, in order. SetUp clears it for
    // each test, and a test may clear it again so that only later calls count. It is global
    // because the listener lambda captures nothing.
    std::vector<float> g_Heard;

    // Listens to its layout's controller from before the controller's own
    // activation, so the activation's call is heard too.
    class PageListenRecorder : public App::BehaviourComponent<App::LevelLayoutEntity>
    {
    public:
        // The recorder and the controller sit on the same layout (records 31 and 30 in Start). The
        // listener is attached from a deferred call ordered -1, so that it is in place when the
        // controller activates.
        PageListenRecorder(App::Runtime* runtime, App::LevelLayoutEntity* owner, App::SharedBehaviourData* data)
            : BehaviourComponent(runtime, owner, data)
        {
            owner->GetRuntime()->AddDeferredCall(
                [this] {
                    // With no controller on the layout nothing is registered, and g_Heard stays
                    // empty.
                    if (auto* controller = GetOwner()->FindComponent<App::IMultiPageController>())
                        controller->AddPageListener([](const float& page) { g_Heard.push_back(page); }, 0, false);
                },
                -1);
        }
    };

    // The view is 400 units wide and one window pixel is one unit, so 400 pixels of drag past the
    // threshold move one page. For example, 16 pixels left is 1 pixel past the 15-pixel threshold,
    // or 1/400 of a page.
    constexpr float Width = 400.0f;
    // Every press, move and release uses the same height, so only horizontal travel counts.
    constexpr float Y = 200.0f;

    class UiMultiPageControllerTest : public testing::Test
    {
    protected:
        // The recorder is registered by name before any menu is built, so that
        // "PageListenRecorder" in the menu data can be created.
        void SetUp() override
        {
            FENMOOR_REQUIRE_DISPLAY();
            g_Heard.clear();
            App::BehaviourComponentRegistry::Get().Register(
                "PageListenRecorder",
                App::CreateBehaviourComponentFactory<App::LevelLayoutEntity, PageListenRecorder>());
        }

        // Both behaviours go on MenuSketch::Main, so the recorder's owner is the controller's
        // owner and its FindComponent reaches the controller.
        void Start(DB::Properties properties)
        {
            ButtonMenu menu;
            menu.AddBehaviour(MenuSketch::Main, 30, "UiMultiPageController", std::move(properties));
            menu.AddBehaviour(MenuSketch::Main, 31, "PageListenRecorder");
            if (!m_Rig.StartButtons(menu))
                GTEST_SKIP() << "no X display";
            m_Controller = m_Rig.Layout(MenuSketch::Main)->FindComponent<App::UiMultiPageController>();
            ASSERT_NE(m_Controller, nullptr);
        }

        // Press at x, hold for holdFrames frames at x + dx (one move), release.
        void Drag(float x, float dx, int holdFrames = 1, bool release = true)
        {
            // The press gets a frame of its own before the move, so the controller sees the press
            // position first and measures the drag from it.
            m_Rig.PressAt(1, x, Y);
            m_Rig.Frames(1);
            m_Rig.MoveTo(1, x + dx, Y);
            m_Rig.Frames(holdFrames);
            // With release false the pointer stays down, so the caller can check the state
            // mid-drag or add a last step before releasing.
            if (!release)
                return;
            m_Rig.ReleaseAt(1, x + dx, Y);
            m_Rig.Frames(1);
        }

        ButtonRig m_Rig;
        App::UiMultiPageController* m_Controller = nullptr;
    };
}

// An initial page of 5 is kept even though it lies outside [0, 2]. Listeners hear it once, at
// activation. IsPageInRange also demands a whole page, so 2.5 fails although it lies between 0 and
// 2.
TEST_F(UiMultiPageControllerTest, ActivationTellsTheListenersTheUnclampedInitialPageOnce)
{
    Start({{"pageMin", "0"}, {"pageMax", "2"}, {"initialPage", "5"}});
    EXPECT_EQ(g_Heard, std::vector<float>{5.0f});
    EXPECT_EQ(m_Controller->GetTargetPage(), 5.0f);
    EXPECT_TRUE(m_Controller->IsDiscrete());
    EXPECT_TRUE(m_Controller->IsPageInRange(2.0f));
    EXPECT_FALSE(m_Controller->IsPageInRange(2.5f));
}

TEST_F(UiMultiPageControllerTest, TheFirstFifteenUnitsOfADragAreAbsorbed)
{
    // A leftward drag would head for the next page. A drag of 14 pixels stays inside the 15-pixel
    // dead zone.
    Start({{"initialPage", "1"}});
    Drag(200.0f, -14.0f, 1, false);
    EXPECT_EQ(m_Controller->GetCurrentPage(), 1.0f);
    // Releasing inside the dead zone chooses nothing, so 30 frames later the page and the target
    // are both still 1.
    m_Rig.ReleaseAt(1, 186.0f, Y);
    m_Rig.Frames(30);
    EXPECT_EQ(m_Controller->GetCurrentPage(), 1.0f);
    EXPECT_EQ(m_Controller->GetTargetPage(), 1.0f);

    // The second drag starts a new press at the same place; 16 pixels is the first whole pixel
    // past the threshold.
    Drag(200.0f, -16.0f, 1, false);
    EXPECT_EQ(m_Controller->GetCurrentPage(), 1.0f + 1.0f / Width);
    EXPECT_EQ(m_Controller->GetTargetPage(), 1.0f) << "the target waits for the release";
}

// Each row: a drag of dx pixels held for some frames, then released where
// it ended; the target page it leaves, from target 1 in [0, 2].
struct ReleaseCase
{
    // A label shown through SCOPED_TRACE when a row fails.
    const char* what;
    // Negative values drag left, toward the next page; positive values drag right, toward the
    // previous one. The 15-pixel dead zone is included.
    float dx;
    // Two frames counts as a quick flick in these rows, thirty as a slow drag.
    int holdFrames;
    float lastStep; // one more move of this many pixels just before the release
    float target;
};

TEST_F(UiMultiPageControllerTest, ReleaseRules)
{
    // Half a page is 15 + 200 pixels, exactly 0.5 page past the dead zone, and it turns the page
    // in either direction. The flick rows travel 15 pixels past the threshold (0.0375 page), far
    // under half, yet their speed still turns the page. The slow rows travel 45 pixels (0.1125
    // page). For those, a last step of 3 pixels toward the side of the displacement turns the
    // page, a step against it keeps page 1, and a step of 1 pixel is ignored.
    const ReleaseCase cases[] = {
        {"exactly half a page right: previous (inclusive)", 15.0f + 200.0f, 30, 0.0f, 0.0f},
        {"exactly half a page left: next", -15.0f - 200.0f, 30, 0.0f, 2.0f},
        {"a short quick flick right: previous", 30.0f, 2, 0.0f, 0.0f},
        {"a short quick flick left: next", -30.0f, 2, 0.0f, 2.0f},
        {"slow and short, last step left on the next side: next", -60.0f, 30, -3.0f, 2.0f},
        {"slow and short, last step right on the next side: stays", -60.0f, 30, 3.0f, 1.0f},
        {"slow and short, last step right on the previous side: previous", 60.0f, 30, 3.0f, 0.0f},
        {"slow and short, last step of one pixel: stays", 60.0f, 30, 1.0f, 1.0f},
        {"slow and short, no last step: stays", 60.0f, 30, 0.0f, 1.0f},
    };
    Start({{"pageMin", "0"}, {"pageMax", "2"}, {"initialPage", "1"}});
    for (const ReleaseCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Each row starts again from page 1 with no motion left, so the rows do not depend on one
        // another.
        m_Controller->SetPageImmediate(1.0f);
        Drag(200.0f, c.dx, c.holdFrames, false);
        float x = 200.0f + c.dx;
        if (c.lastStep != 0.0f)
        {
            x += c.lastStep;
            m_Rig.MoveTo(1, x, Y);
        }
        m_Rig.ReleaseAt(1, x, Y);
        m_Rig.Frames(1);
        // The target is fixed on the frame after the release. At 4/60 of a page per frame, 30
        // frames cover the remaining distance of at most one page.
        EXPECT_EQ(m_Controller->GetTargetPage(), c.target);
        m_Rig.Frames(30);
        EXPECT_EQ(m_Controller->GetCurrentPage(), c.target);
    }
}

TEST_F(UiMultiPageControllerTest, AFlickAtTheLastPageKeepsIt)
{
    // From the last page a left flick would choose page 3. That is outside [0, 2], so the target
    // stays 2.
    Start({{"pageMin", "0"}, {"pageMax", "2"}, {"initialPage", "2"}});
    Drag(300.0f, -40.0f, 2);
    EXPECT_EQ(m_Controller->GetTargetPage(), 2.0f);
}

TEST_F(UiMultiPageControllerTest, PastTheLastPageTheViewStretchesAndRunsBackAtFourPagesPerSecond)
{
    // A range of only page 0 makes any leftward travel run past the last page. Clearing g_Heard
    // drops the activation call.
    Start({{"pageMin", "0"}, {"pageMax", "0"}, {"initialPage", "0"}});
    g_Heard.clear();
    // Three view widths of travel past the threshold.
    Drag(1000.0f, -15.0f - 3.0f * Width, 20, false);
    const float stretched = m_Controller->GetCurrentPage();
    // Three widths past the threshold give 0.4·ln 4 ≈ 0.5545 of a page. The stretch grows far more
    // slowly than the 3 pages of drag.
    EXPECT_NEAR(stretched, 0.4f * std::log(4.0f), 1e-5f) << "about 0.55";
    m_Rig.ReleaseAt(1, 1000.0f - 15.0f - 3.0f * Width, Y);

    m_Rig.Frames(1);
    EXPECT_EQ(m_Controller->GetTargetPage(), 0.0f);
    // Once released, the view runs back at 4 pages per second; at 60 frames per second that is
    // 4/60 ≈ 0.0667 page per frame.
    EXPECT_FLOAT_EQ(m_Controller->GetCurrentPage(), stretched - 4.0f / 60.0f);
    // ceil(0.5545 / 0.0667) = ceil(8.32) = 9 frames to land. One frame has already passed, so
    // frames - 2 more leaves the view 0.021 short. The final frame stops exactly on 0 rather than
    // overshooting.
    const int frames = static_cast<int>(std::ceil(stretched / (4.0f / 60.0f)));
    m_Rig.Frames(frames - 2);
    EXPECT_GT(m_Controller->GetCurrentPage(), 0.0f);
    EXPECT_TRUE(g_Heard.empty()) << "nothing while it moves";
    m_Rig.Frames(1);
    EXPECT_EQ(m_Controller->GetCurrentPage(), 0.0f);
    EXPECT_EQ(g_Heard, std::vector<float>{0.0f}) << "once on landing";
    m_Rig.Frames(10);
    EXPECT_EQ(g_Heard.size(), 1u) << "and not again while it rests";
}

TEST_F(UiMultiPageControllerTest, TargetsAndOffsets)
{
    Start({{"pageMin", "0"}, {"pageMax", "3"}, {"initialPage", "1"}});
    // SetTargetPage clamps to [0, 3] on both sides.
    m_Controller->SetTargetPage(7.0f);
    EXPECT_EQ(m_Controller->GetTargetPage(), 3.0f);
    m_Controller->SetTargetPage(-2.0f);
    EXPECT_EQ(m_Controller->GetTargetPage(), 0.0f);
    m_Controller->SetPageImmediate(1.5f);
    // At page 1.5, the range [2, 3] starts 0.5 page to the right, which gives +200. The range [0,
    // 1] ends 0.5 page to the left, which gives -200. The range [1, 2] holds 1.5, so its offset is
    // 0.
    EXPECT_EQ(m_Controller->GetPageOffset(2.0f, 3.0f), 0.5f * Width) << "pages to the right lie right";
    EXPECT_EQ(m_Controller->GetPageOffset(0.0f, 1.0f), -0.5f * Width);
    EXPECT_EQ(m_Controller->GetPageOffset(1.0f, 2.0f), 0.0f);
}

TEST_F(UiMultiPageControllerTest, AnInvertedRangeGivesTheMaximum)
{
    // With pageMin 3 above pageMax 1, a target of 2 comes out as the maximum, 1, not the minimum.
    Start({{"pageMin", "3"}, {"pageMax", "1"}});
    m_Controller->SetTargetPage(2.0f);
    EXPECT_EQ(m_Controller->GetTargetPage(), 1.0f);
}

TEST_F(UiMultiPageControllerTest, APausedLayoutFreezesThePages)
{
    Start({{"initialPage", "0"}});
    m_Controller->SetTargetPage(2.0f);
    // A hidden layout pauses the controller. Five frames then move nothing, although the target is
    // 2.
    m_Rig.Layout(MenuSketch::Main)->SetVisible(false);
    m_Rig.Frames(5);
    EXPECT_EQ(m_Controller->GetCurrentPage(), 0.0f);
    m_Rig.Layout(MenuSketch::Main)->SetVisible(true);
    m_Rig.Frames(1);
    // The first frame after the layout shows again moves the view one normal step of 4/60 of a
    // page.
    EXPECT_FLOAT_EQ(m_Controller->GetCurrentPage(), 4.0f / 60.0f);
}

// No menu has a million pages: page numbers from data beyond that are held
// there with one warning each, so that every page has a whole number. Within
// it the initial page stays unclamped.
TEST(UiMultiPageControllerLimits, PagesFromDataAreHeldWithinAMillion)
{
    FENMOOR_REQUIRE_DISPLAY();
    // Each row gives the initial page and the top of the range expected after activation, and
    // whether a warning is expected. The default range ends at 999. Exactly 1000000 is kept
    // without a warning, and -5000 stays unclamped.
    const struct
    {
        const char* key;
        const char* value;
        float initial;
        float max;
        bool held;
    } cases[] = {
        {"initialPage", "3e38", 1.0e6f, 999.0f, true},    {"initialPage", "-3e38", -1.0e6f, 999.0f, true},
        {"initialPage", "3e9", 1.0e6f, 999.0f, true},     {"initialPage", "1000000", 1.0e6f, 999.0f, false},
        {"initialPage", "-5000", -5000.0f, 999.0f, false}, {"pageMax", "3e38", 0.0f, 1.0e6f, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.key) + " " + c.value);
        // The capture is created before the rig, so warnings logged while the menu starts are
        // caught.
        FenmoorTest::LogCapture log;
        ButtonMenu menu;
        menu.AddBehaviour(MenuSketch::Main, 30, "UiMultiPageController", {{c.key, c.value}});
        // Each row starts its own rig, so the value is read at a fresh activation.
        ButtonRig rig;
        if (!rig.StartButtons(menu))
            GTEST_SKIP() << "no X display";
        auto* controller = rig.Layout(MenuSketch::Main)->FindComponent<App::UiMultiPageController>();
        ASSERT_NE(controller, nullptr);
        EXPECT_EQ(controller->GetCurrentPage(), c.initial);
        EXPECT_EQ(controller->GetTargetPage(), c.initial);
        EXPECT_TRUE(controller->IsPageInRange(c.max));
        // The next float above the maximum must already fail, so the range ends exactly at c.max.
        EXPECT_FALSE(controller->IsPageInRange(std::nextafter(c.max, 3e38f)));
        EXPECT_EQ(log.Contains(ZLog::LOG_WARNING, "behaviour record 30 gives \"" + std::string(c.key) + "\" as \"" +
                                                      c.value + "\", beyond the 1000000 pages"),
                  c.held);
        // Setting a huge target after activation is clamped to the range's maximum, which is
        // itself held at a million when set from 3e38.
        controller->SetTargetPage(3e38f);
        rig.Frames(2);
        EXPECT_EQ(controller->GetTargetPage(), c.max);
    }
}
