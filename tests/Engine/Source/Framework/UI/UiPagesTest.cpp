// Pages in the running game: layers that slide, hide, rise, fade and move
// with a whole-width page controller (view 400 units wide), page buttons
// and per-page focus neighbours.
#include "ButtonRig.h"

#include "Framework/Entities/InstanceEntity.h"
#include "Framework/Entities/LevelLayerEntity.h"
#include "Framework/UI/Pages/UiMultiPageController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using FenmoorTest::Behaviour;
using FenmoorTest::ButtonMenu;
using FenmoorTest::ButtonRig;
using FenmoorTest::MenuSketch;
namespace DB = Fenmoor::DataBuilder;

namespace
{
    constexpr uint64_t PageTwo = 40;     // pageFirst = pageLast = 2
    constexpr uint64_t Everywhere = 41;  // the default range
    constexpr uint64_t Special = 42;     // specialFirst, Y 300, pageFirst 0
    constexpr uint64_t Fade = 43;        // fade over 2..4
    constexpr uint64_t Move = 44;        // move in from one view width right
    constexpr uint64_t InstantOff = 45;  // fade 2..4, off at once before
    constexpr uint64_t SpecialEnd = 46;  // specialLast, Y -200, pageLast 1
    constexpr uint64_t Previous = 1000;  // page button, move -1
    constexpr uint64_t Next = 1100;      // page button, move +1
    constexpr uint64_t Arrow = 1200;     // a button with per-page focus neighbours
    constexpr uint64_t Target = 1300;    // neighbours, ids Target + 0..3
    // The view width in units. Offsets below are whole or half multiples of it.
    constexpr float W = 400.0f;

    class UiPagesTest : public testing::Test
    {
    protected:
        // The layers sit on the Main layout alongside the controller, with range 0 to 3 and start
        // on page 0. The expectations in each test refer to the layer ids above.
        void SetUp() override
        {
            FENMOOR_REQUIRE_DISPLAY();
            ButtonMenu menu;
            menu.AddBehaviour(MenuSketch::Main, 30, "UiMultiPageController",
                              {{"pageMin", "0"}, {"pageMax", "3"}, {"initialPage", "0"}});
            AddLayer(menu, PageTwo, "UiPage", {{"pageFirst", "2"}, {"pageLast", "2"}});
            AddLayer(menu, Everywhere, "UiPage", {});
            AddLayer(menu, Special, "UiPage", {{"pageFirst", "0"}, {"specialFirst", "1"}, {"specialFirstY", "300"}});
            AddLayer(menu, Fade, "UiPageFade", {{"pageFirst", "2"}, {"pageLast", "4"}});
            AddLayer(menu, Move, "UiPageMove", {{"moveX", "1"}, {"pageFirst", "2"}});
            AddLayer(menu, InstantOff, "UiPageFade", {{"pageFirst", "2"}, {"pageLast", "4"}, {"instantOffFirst", "1"}});
            AddLayer(menu, SpecialEnd, "UiPage", {{"pageLast", "1"}, {"specialLast", "1"}, {"specialLastY", "-200"}});
            menu.AddButton(Previous, MenuSketch::MainLayer, 50.0f, 50.0f, 40.0f, 40.0f,
                           {Behaviour(Previous + 1, "UiButtonBehaviour"),
                            Behaviour(Previous + 2, "UiPageButton", {{"move", "-1"}})});
            menu.AddButton(Next, MenuSketch::MainLayer, 350.0f, 50.0f, 40.0f, 40.0f,
                           {Behaviour(Next + 1, "UiButtonBehaviour"),
                            Behaviour(Next + 2, "UiPageButton", {{"move", "1"}})});
            // Three plain buttons, Target + 0 to Target + 2, serve as focus neighbours. They have
            // no behaviours and are never clicked.
            for (uint64_t i = 0; i < 3; ++i)
                menu.AddButton(Target + i, MenuSketch::MainLayer, 100.0f + 50.0f * static_cast<float>(i), 300.0f,
                               20.0f, 20.0f, {}, {}, 0);
            // Neighbours are keyed by page number: page -1 has a left neighbour, page 0 has a left
            // and a right, page 3 has a left, and pages 1 and 2 have none.
            menu.AddButton(Arrow, MenuSketch::MainLayer, 200.0f, 200.0f, 40.0f, 40.0f,
                           {Behaviour(Arrow + 1, "UiButtonBehaviour"),
                            Behaviour(Arrow + 2, "UiPageButtonFocusControl",
                                      {{"focusLeftPage-1", std::to_string(Target)},
                                       {"focusLeftPage0", std::to_string(Target + 1)},
                                       {"focusRightPage0", std::to_string(Target + 2)},
                                       {"focusLeftPage3", std::to_string(Target + 2)}})});
            if (!m_Rig.StartButtons(menu))
                GTEST_SKIP() << "no X display";
            m_Controller = m_Rig.Layout(MenuSketch::Main)->FindComponent<App::UiMultiPageController>();
            ASSERT_NE(m_Controller, nullptr);
        }

        // Each behaviour record id is the layer id + 100, which keeps it apart from the layer ids
        // 40 to 46.
        static void AddLayer(ButtonMenu& menu, uint64_t id, const char* behaviour, DB::Properties properties)
        {
            menu.sketch.AddLayer(id, MenuSketch::Main);
            menu.sketch.layers.back().behaviours.push_back(Behaviour(id + 100, behaviour, std::move(properties)));
        }

        // The view rests on page c from the next frame on.
        void At(float c)
        {
            // The page is set directly, without a run, and the frame lets the page behaviours
            // update from it.
            m_Controller->SetPageImmediate(c);
            m_Rig.Frames(1);
        }

        App::LevelLayerEntity* Layer(uint64_t id) { return m_Rig.Layer(id); }

        ButtonRig m_Rig;
        App::UiMultiPageController* m_Controller = nullptr;
    };
}

TEST_F(UiPagesTest, APageSlidesWithTheViewAndHidesOutOfIt)
{
    struct Row
    {
        float c;
        bool visible;
        float offsetX;
    };
    // For the page-2 layer the x offset is (2 - c)·W: at 0.5 that is 1.5·W, and at 2.5 it is
    // -0.5·W. The layer is hidden a whole page away or more (3.0) and beyond (0.5), but shown at
    // half a page (1.5, 2.5). The default-range layer covers all these pages, so it never moves.
    const Row rows[] = {{0.5f, false, 1.5f * W}, {1.5f, true, 0.5f * W}, {2.0f, true, 0.0f},
                        {2.5f, true, -0.5f * W}, {3.0f, false, -W}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.c);
        At(row.c);
        EXPECT_EQ(Layer(PageTwo)->IsVisible(), row.visible);
        EXPECT_FLOAT_EQ(Layer(PageTwo)->GetOffset().x, row.offsetX);
        EXPECT_TRUE(Layer(Everywhere)->IsVisible());
        EXPECT_EQ(Layer(Everywhere)->GetOffset().x, 0.0f);
    }
}

TEST_F(UiPagesTest, TowardsASpecialFirstPageTheLayerRisesInPlace)
{
    struct Row
    {
        float c;
        float offsetY;
    };
    // Before page 0 the layer rises with the distance and reaches the full 300 half a page out:
    // -0.25 gives 150, -0.1 gives 60, and -0.9 stays at 300. The -0.1 row comes last so that the
    // next check sees 60.
    const Row rows[] = {{0.0f, 0.0f}, {-0.25f, 150.0f}, {-0.5f, 300.0f}, {-0.9f, 300.0f}, {-0.1f, 60.0f}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.c);
        At(row.c);
        EXPECT_NEAR(Layer(Special)->GetOffset().y, row.offsetY, 1e-3f);
        EXPECT_EQ(Layer(Special)->GetOffset().x, 0.0f);
    }
    // Page 1 is outside the special range, so y keeps the 60 from the last row rather than
    // returning to 0.
    At(1.0f);
    EXPECT_NEAR(Layer(Special)->GetOffset().y, 60.0f, 1e-3f) << "outside the special range it is left as it was";
    EXPECT_EQ(Layer(Special)->GetOffset().x, 0.0f) << "its pages run on to 999";
}

TEST_F(UiPagesTest, PastASpecialLastPageTheLayerSinksInPlace)
{
    struct Row
    {
        float c;
        float offsetY;
    };
    // The same rule mirrored past page 1: a quarter of a page sinks half of -200, and half a page
    // or more sinks all of it.
    const Row rows[] = {{1.0f, 0.0f}, {1.25f, -100.0f}, {1.5f, -200.0f}, {3.0f, -200.0f}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.c);
        At(row.c);
        EXPECT_NEAR(Layer(SpecialEnd)->GetOffset().y, row.offsetY, 1e-3f);
        EXPECT_EQ(Layer(SpecialEnd)->GetOffset().x, 0.0f) << "it does not slide away sideways";
    }
}

TEST_F(UiPagesTest, FadeAndMoveFollowTheCurrentPage)
{
    struct Row
    {
        float c;
        float alpha;
        float instantOffAlpha;
    };
    // The fade layer's alpha drops with the distance from [2, 4]: half a page out gives 0.5, and a
    // whole page gives 0. The instant-off layer is already 0 before page 2 (1.5 gives 0), but
    // after page 4 it fades as usual (4.5 gives 0.5).
    const Row rows[] = {{1.0f, 0.0f, 0.0f}, {1.5f, 0.5f, 0.0f}, {2.0f, 1.0f, 0.0f}, {3.0f, 1.0f, 1.0f},
                        {4.5f, 0.5f, 0.5f}, {5.0f, 0.0f, 0.0f}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.c);
        At(row.c);
        EXPECT_FLOAT_EQ(Layer(Fade)->GetAlpha(), row.alpha);
        EXPECT_EQ(Layer(Fade)->IsVisible(), row.alpha > 0.0f);
        EXPECT_EQ(Layer(Fade)->IsPaused(), row.alpha == 0.0f) << "paused exactly while hidden";
        EXPECT_FLOAT_EQ(Layer(InstantOff)->GetAlpha(), row.instantOffAlpha);
    }
    At(1.5f);
    // Half a page before page 2, the move layer is eased: (1 - sin(π/4))·400 ≈ 117, not the linear
    // 200.
    EXPECT_NEAR(Layer(Move)->GetOffset().x, (1.0f - std::sin(3.1415927f / 4.0f)) * W, 1e-2f) << "0.293 w";
    At(2.0f);
    EXPECT_EQ(Layer(Move)->GetOffset().x, 0.0f);
    // A page and a half before page 2, the layer is the full width out and hidden.
    At(0.5f);
    EXPECT_EQ(Layer(Move)->GetOffset().x, W);
    EXPECT_FALSE(Layer(Move)->IsVisible());
}

TEST_F(UiPagesTest, PageButtonsTurnThePageAndHideAtTheEnds)
{
    // This clicks the Next button. Its move of +1 is added to the target page, 0, which gives 1.
    // Twenty frames at 4/60 of a page per frame cover the one page.
    m_Rig.Click(1, 350.0f, 50.0f);
    EXPECT_EQ(m_Controller->GetTargetPage(), 1.0f);
    m_Rig.Frames(20);
    EXPECT_EQ(m_Controller->GetCurrentPage(), 1.0f);
    EXPECT_TRUE(m_Rig.Object(Previous)->IsVisible());
    EXPECT_TRUE(m_Rig.Object(Next)->IsVisible());

    // Going from 1 to 3 takes 30 frames, so 40 are enough. Next hides because 3 + 1 is past
    // pageMax.
    m_Controller->SetTargetPage(3.0f);
    m_Rig.Frames(40);
    EXPECT_FALSE(m_Rig.Object(Next)->IsVisible()) << "page 4 is out of range";
    EXPECT_TRUE(m_Rig.Object(Previous)->IsVisible());

    // Previous subtracts 1 from the target page, 3, giving 2.
    m_Rig.Click(1, 50.0f, 50.0f);
    EXPECT_EQ(m_Controller->GetTargetPage(), 2.0f);
}

TEST_F(UiPagesTest, FocusNeighboursFollowTheRoundedTargetPage)
{
    App::UiButtonBase* arrow = m_Rig.Button(Arrow);
    struct Row
    {
        float target;
        App::InstanceEntity* left;
        App::InstanceEntity* right;
    };
    // The target page is rounded with halves going away from zero: -0.5 becomes -1, 0.49 becomes
    // 0, and 2.5 becomes 3. Page 1 has no entries, so both neighbours are cleared.
    const Row rows[] = {{-0.5f, m_Rig.Object(Target), nullptr},
                        {0.49f, m_Rig.Object(Target + 1), m_Rig.Object(Target + 2)},
                        {2.5f, m_Rig.Object(Target + 2), nullptr},
                        {1.0f, nullptr, nullptr}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.target);
        At(row.target);
        EXPECT_EQ(arrow->GetFocusLeft(), row.left);
        EXPECT_EQ(arrow->GetFocusRight(), row.right);
    }
    // Set by someone else while the page stays: kept.
    arrow->SetFocusLeft(m_Rig.Object(Target));
    // The rounded page stays 1, so the focus control writes nothing, and the left neighbour set
    // from outside survives these frames.
    m_Rig.Frames(2);
    EXPECT_EQ(arrow->GetFocusLeft(), m_Rig.Object(Target));
}

// A page far beyond any menu, or not a number, is held within the page
// limit before it becomes whole: its neighbours are those of no list, and
// the next real page brings its own back.
TEST_F(UiPagesTest, PagesBeyondAnyMenuHaveNoFocusNeighbours)
{
    App::UiButtonBase* arrow = m_Rig.Button(Arrow);
    const float pages[] = {3e38f, -3e38f, 3e9f, std::numeric_limits<float>::infinity(),
                           std::numeric_limits<float>::quiet_NaN()};
    for (const float page : pages)
    {
        SCOPED_TRACE(page);
        // Each row first restores page 0 and its known left neighbour, so the clearing below is
        // caused by that row's page.
        At(0.0f);
        ASSERT_EQ(arrow->GetFocusLeft(), m_Rig.Object(Target + 1));
        At(page);
        EXPECT_EQ(arrow->GetFocusLeft(), nullptr);
        EXPECT_EQ(arrow->GetFocusRight(), nullptr);
    }
}

// A screen whose view rests between pages 1 and 2 shows: the page whose
// range holds 1.5 gives the focus to its chosen object.
TEST(UiPageFocusTest, AShowingScreenFocusesTheChosenObjectOfThePageInView)
{
    FENMOOR_REQUIRE_DISPLAY();
    constexpr uint64_t Screen = 100;
    constexpr uint64_t OtherPage = 150;
    constexpr uint64_t Wanted = 1000;
    constexpr uint64_t Unwanted = 1100;
    // The screen holds the controller at page 1.5, plus two page layers: [1, 2] chooses Wanted,
    // and [3, 3] chooses Unwanted.
    ButtonMenu menu;
    menu.AddScreen(Screen);
    menu.AddBehaviour(Screen, 110, "UiMultiPageController", {{"initialPage", "1.5"}});
    menu.AddBehaviour(Screen, 111, "UiPage",
                      {{"pageFirst", "1"}, {"pageLast", "2"}, {"focusInitial", std::to_string(Wanted)}}, true);
    menu.sketch.AddLayer(OtherPage, Screen);
    menu.sketch.layers.back().behaviours.push_back(
        Behaviour(151, "UiPage", {{"pageFirst", "3"}, {"pageLast", "3"}, {"focusInitial", std::to_string(Unwanted)}}));
    menu.AddButton(Wanted, Screen + 1, 100.0f, 100.0f, 40.0f, 40.0f, {Behaviour(Wanted + 1, "UiButtonBehaviour")});
    menu.AddButton(Unwanted, OtherPage, 300.0f, 100.0f, 40.0f, 40.0f,
                   {Behaviour(Unwanted + 1, "UiButtonBehaviour")});
    ButtonRig rig;
    if (!rig.StartButtons(menu))
        GTEST_SKIP() << "no X display";
    // The screen is pushed through a request and given three frames to show before the focus is
    // read.
    rig.Request([&rig](App::UiScreenManager& manager) { manager.Push(rig.Layout(Screen), 0); });
    rig.Frames(3);
    EXPECT_EQ(rig.Manager()->GetScreen(0), rig.Layout(Screen));
    // 1.5 lies in [1, 2] and not in [3, 3], so focus goes to Wanted.
    EXPECT_EQ(rig.Helper()->GetFocus(), rig.Object(Wanted));
}
