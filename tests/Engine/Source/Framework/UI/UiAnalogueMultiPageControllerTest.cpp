// "UiAnalogueMultiPageController" and "UiAnaloguePageTransform" in the
// running game: one scroll position over listed page positions, dragged,
// flung and snapped; an object that scrolls against it.
#include "ButtonRig.h"
#include "LogCapture.h"

#include "Framework/Entities/InstanceEntity.h"
#include "Framework/UI/Pages/UiAnalogueMultiPageController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using FenmoorTest::Behaviour;
using FenmoorTest::ButtonMenu;
using FenmoorTest::ButtonRig;
using FenmoorTest::MenuSketch;
namespace DB = Fenmoor::DataBuilder;

namespace
{
    constexpr uint64_t Content = 1000;
    constexpr float Y = 200.0f;

    class UiAnalogueMultiPageControllerTest : public testing::Test
    {
    protected:
        void SetUp() override { FENMOOR_REQUIRE_DISPLAY(); }

        void Start(DB::Properties properties)
        {
            ButtonMenu menu;
            menu.AddBehaviour(MenuSketch::Main, 30, "UiAnalogueMultiPageController", std::move(properties));
            menu.AddButton(Content, MenuSketch::MainLayer, 100.0f, 100.0f, 20.0f, 20.0f,
                           {Behaviour(Content + 1, "UiAnaloguePageTransform")}, {}, 0);
            if (!m_Rig.StartButtons(menu))
                GTEST_SKIP() << "no X display";
            m_Controller = m_Rig.Layout(MenuSketch::Main)->FindComponent<App::UiAnalogueMultiPageController>();
            ASSERT_NE(m_Controller, nullptr);
            m_Controller->AddPageListener([this](const float& position) { heard.push_back(position); }, 0, false);
        }

        ButtonRig m_Rig;
        // Pages 0 to 5 stand at these positions.
        void ExpectPagePositions(const float (&expected)[6]) const
        {
            for (int page = 0; page < 6; ++page)
                EXPECT_EQ(m_Controller->PageToPos(static_cast<float>(page)), expected[page]) << "page " << page;
        }

        App::UiAnalogueMultiPageController* m_Controller = nullptr;
        std::vector<float> heard;
    };
}

TEST_F(UiAnalogueMultiPageControllerTest, PagesAndPositionsMapOntoEachOther)
{
    Start({{"pages", "2048,0,1024"}});
    for (const std::vector<float>& positions : {std::vector<float>{0.0f, 1024.0f, 2048.0f},
                                                std::vector<float>{2048.0f, 0.0f, 1024.0f}})
    {
        SCOPED_TRACE(positions.front());
        m_Controller->SetPositions(positions);
        EXPECT_FLOAT_EQ(m_Controller->PageToPos(1.5f), 1536.0f);
        EXPECT_FLOAT_EQ(m_Controller->PageToPos(-1.0f), -400.0f);
        EXPECT_FLOAT_EQ(m_Controller->PageToPos(3.0f), 2448.0f);
        EXPECT_FLOAT_EQ(m_Controller->PosToPage(3000.0f), 2.0f + 952.0f / 400.0f) << "4.38";
        EXPECT_FLOAT_EQ(m_Controller->PosToPage(512.0f), 0.5f);
        EXPECT_FLOAT_EQ(m_Controller->SnapPos(1600.0f), 2048.0f);
        EXPECT_FLOAT_EQ(m_Controller->SnapPos(-900.0f), 0.0f) << "never before the first page";
        EXPECT_FLOAT_EQ(m_Controller->NextPagePos(1025.0f), 2048.0f);
        EXPECT_FLOAT_EQ(m_Controller->PrevPagePos(1023.0f), 0.0f);
        EXPECT_TRUE(m_Controller->IsPageInRange(0.0f));
        EXPECT_TRUE(m_Controller->IsPageInRange(2048.0f));
        EXPECT_FALSE(m_Controller->IsPageInRange(2049.0f));
        EXPECT_FALSE(m_Controller->IsDiscrete());
    }
}

// Pages are numbered by their place in the list: one whose position is not
// finite stands on the page before it (or, first in the list, on the one
// after it), and every later page stays where the data puts it.
TEST_F(UiAnalogueMultiPageControllerTest, APageThatIsNotFiniteStandsOnItsNeighbourWithOneWarning)
{
    FenmoorTest::LogCapture log;
    Start({{"pages", "nan,400,inf,1200,-inf"}});
    ExpectPagePositions({400.0f, 400.0f, 400.0f, 1200.0f, 1200.0f, 1600.0f});
    EXPECT_EQ(m_Controller->PosToPage(800.0f), 2.5f);
    EXPECT_EQ(m_Controller->FirstPos(), 400.0f);
    EXPECT_EQ(m_Controller->LastPos(), 1200.0f);
    int warnings = 0;
    for (const ZLog::LogEntry& entry : log.entries)
        warnings += entry.message.find("behaviour record 30 gives \"pages\"") != std::string::npos ? 1 : 0;
    EXPECT_EQ(warnings, 1);
}

// The stand-in is the page written before, not the one sorted before: given
// out of order, the pages are sorted after each has its position, and one
// that is not finite ends up beside the page it stands on. Entries that do not
// read ("1e39" is beyond any float) are pages that are not finite, named in
// the warning as written.
TEST_F(UiAnalogueMultiPageControllerTest, APageGivenOutOfOrderStandsOnThePageWrittenBeforeIt)
{
    FenmoorTest::LogCapture log;
    Start({{"pages", "1200,1e39,400,x,0"}});
    // 1200, 1200, 400, 400, 0 sorted; standing on the page after would give
    // 1200, 400, 400, 0, 0.
    ExpectPagePositions({0.0f, 400.0f, 400.0f, 1200.0f, 1200.0f, 1600.0f});
    EXPECT_EQ(m_Controller->LastPos(), 1200.0f);
    int warnings = 0;
    for (const ZLog::LogEntry& entry : log.entries)
        warnings += entry.message.find("gives \"pages\"") != std::string::npos ? 1 : 0;
    EXPECT_EQ(warnings, 1);
    EXPECT_TRUE(log.Contains(ZLog::LOG_WARNING, "behaviour record 30 gives \"pages\" as \"1200,1e39,400,x,0\", "
                                                "which holds entries that are not finite numbers (\"1e39\", \"x\")"));
}

TEST_F(UiAnalogueMultiPageControllerTest, PagesNoneOfWhichIsFiniteAreNoPages)
{
    Start({{"pages", "nan,inf"}});
    EXPECT_EQ(m_Controller->PageToPos(3.0f), 0.0f);
    EXPECT_EQ(m_Controller->LastPos(), 0.0f);
}

TEST_F(UiAnalogueMultiPageControllerTest, WithoutPagesEverythingIsPositionZero)
{
    Start({{"pages", "a,b"}});
    EXPECT_EQ(m_Controller->PageToPos(3.0f), 0.0f);
    EXPECT_EQ(m_Controller->PosToPage(500.0f), 0.0f);
    m_Controller->SetTargetPage(2.0f);
    m_Rig.Frames(1);
    EXPECT_EQ(m_Controller->GetPosition(), 0.0f);
}

TEST_F(UiAnalogueMultiPageControllerTest, ThePageTransformScrollsAgainstThePosition)
{
    Start({{"pages", "0,1024,2048"}});
    m_Controller->SetPageImmediate(1.0f);
    m_Rig.Frames(1);
    EXPECT_EQ(m_Rig.Object(Content)->GetX(), -924.0f);
}

TEST_F(UiAnalogueMultiPageControllerTest, AtRestListenersHearThePositionEveryFrame)
{
    Start({{"pages", "0,1024"}});
    m_Rig.Frames(3);
    EXPECT_EQ(heard, (std::vector<float>{0.0f, 0.0f, 0.0f}));
}

TEST_F(UiAnalogueMultiPageControllerTest, DraggingBeforeTheFirstPageStretches)
{
    Start({{"pages", "0,1024,2048"}});
    m_Rig.PressAt(1, 50.0f, Y);
    m_Rig.Frames(1);
    m_Rig.MoveTo(1, 50.0f + 15.0f + 100.0f, Y);
    m_Rig.Frames(1);
    EXPECT_NEAR(m_Controller->GetPosition(), -40.0f * std::log(2.0f), 1e-3f) << "about -27.7";
    m_Rig.Frames(3);
    EXPECT_NEAR(m_Controller->GetPosition(), -40.0f * std::log(2.0f), 1e-3f) << "held still, it stays";
}

TEST_F(UiAnalogueMultiPageControllerTest, AQuickReleaseFlingsAtLeastToTheNextPage)
{
    Start({{"pages", "0,1024,2048"}});
    m_Rig.PressAt(1, 350.0f, Y);
    m_Rig.Frames(1);
    // 20 pixels a frame: 1200 units per second, a fling.
    for (int i = 1; i <= 5; ++i)
    {
        m_Rig.MoveTo(1, 350.0f - 20.0f * static_cast<float>(i), Y);
        m_Rig.Frames(1);
    }
    EXPECT_FLOAT_EQ(m_Controller->GetPosition(), 85.0f);
    m_Rig.ReleaseAt(1, 250.0f, Y);
    m_Rig.Frames(1);
    // Its natural end, 85 + 288, lies nearer page 0; the direction of travel
    // carries it on to page 1.
    EXPECT_FLOAT_EQ(m_Controller->GetTargetPage(), 1.0f);
    const float duration = 0.48f * (1024.0f - 85.0f) / 288.0f;
    m_Rig.Frames(static_cast<int>(std::ceil(duration * 60.0f)) - 2);
    EXPECT_LT(m_Controller->GetPosition(), 1024.0f);
    m_Rig.Frames(2);
    EXPECT_EQ(m_Controller->GetPosition(), 1024.0f);
}

TEST_F(UiAnalogueMultiPageControllerTest, ASlowReleaseSnapsToTheNearestPageAtMoveSpeed)
{
    Start({{"pages", "0,1024,2048"}});
    m_Rig.PressAt(1, 390.0f, Y);
    m_Rig.Frames(1);
    m_Rig.MoveTo(1, 390.0f - 615.0f, Y);
    m_Rig.Frames(1);
    m_Rig.Frames(2); // held still: the recent velocities are 0
    m_Rig.ReleaseAt(1, 390.0f - 615.0f, Y);
    m_Rig.Frames(1);
    EXPECT_FLOAT_EQ(m_Controller->GetTargetPage(), 1.0f);
    m_Rig.Frames(static_cast<int>(std::ceil((1024.0f - 600.0f) / 1000.0f * 60.0f)));
    EXPECT_EQ(m_Controller->GetPosition(), 1024.0f);
}

TEST_F(UiAnalogueMultiPageControllerTest, APressOutsideTheBandStartsNothing)
{
    Start({{"pages", "0,1024"}, {"yMin", "0"}, {"yMax", "100"}});
    m_Rig.PressAt(1, 300.0f, Y);
    m_Rig.Frames(1);
    m_Rig.MoveTo(1, 100.0f, Y);
    m_Rig.Frames(2);
    EXPECT_EQ(m_Controller->GetPosition(), 0.0f);
}

TEST_F(UiAnalogueMultiPageControllerTest, AMoveSpeedThatIsNotPositiveMovesAtOnceWithOneWarning)
{
    FenmoorTest::LogCapture log;
    Start({{"pages", "0,1024"}, {"moveSpeed", "0"}});
    EXPECT_TRUE(log.Contains(2, "moveSpeed"));
    m_Controller->SetTargetPage(1.0f);
    m_Rig.Frames(1);
    EXPECT_EQ(m_Controller->GetPosition(), 1024.0f);
    EXPECT_FALSE(std::isnan(m_Controller->GetCurrentPage()));
}
