// What the window shows while screens change: read back from the real
// renderer on a 320 x 240 window whose camera shows 320 x 240 units, one
// unit to a pixel (layout offsets count in units at zoom 1). Screen A is red, B blue, the edge screen green, each a
// solid block over its layout.
#include "ScreenRig.h"

#include "Framework/Components/CameraComponent.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using FenmoorTest::MenuRig;
using FenmoorTest::MenuSketch;
using FenmoorTest::Rgba;

namespace
{
    constexpr uint64_t A = 100;
    constexpr uint64_t B = 200;
    constexpr uint64_t E = 300;
    constexpr int Row = 120;

    std::string Text(const Rgba& c)
    {
        return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
    }

    bool Near(const Rgba& c, int r, int g, int b, int tolerance = 3)
    {
        return std::abs(c.r - r) <= tolerance && std::abs(c.g - g) <= tolerance && std::abs(c.b - b) <= tolerance;
    }

    class UiScreenPixelTest : public testing::Test
    {
    protected:
        void SetUp() override { FENMOOR_REQUIRE_DISPLAY(); }

        bool Start(MenuSketch& menu)
        {
            m_Rig.windowWidth = 320;
            m_Rig.windowHeight = 240;
            m_Rig.colours = {{"Red", 255, 0, 0}, {"Blue", 0, 0, 255}, {"Green", 0, 255, 0}};
            // The camera's view is narrower than the layouts: the swipe
            // travels their width.
            menu.AddCamera(160.0f, 120.0f, 1.0f);
            menu.AddBehaviour(MenuSketch::Main, 15, "UiInitialScreenBehaviour", {{"screen", std::to_string(A)}});
            if (!m_Rig.StartMenu(menu, 30))
                return false;
            const b2AABB view = m_Rig.Layout(MenuSketch::Main)->GetViewRect();
            EXPECT_FLOAT_EQ(view.lowerBound.x, 0.0f);
            EXPECT_FLOAT_EQ(view.upperBound.x, 320.0f);
            return true;
        }

        static void AddScreenBlock(MenuSketch& menu, uint64_t screen, const char* colour, float width = 640.0f)
        {
            menu.AddBlock(screen + 50, screen + 1, width * 0.5f, 240.0f, width, 640.0f, colour);
        }

        // The pixel of the world x on the middle row.
        Rgba At(float worldX) { return m_Rig.Pixel(static_cast<int>(worldX), Row); }

        MenuRig m_Rig;
    };
}

TEST_F(UiScreenPixelTest, HalfWayThroughASwipeTheViewSplitsWhereTheScreensMeet)
{
    MenuSketch menu;
    menu.AddScreen(A);
    AddScreenBlock(menu, A, "Red");
    menu.AddScreen(B);
    AddScreenBlock(menu, B, "Blue");
    if (!Start(menu))
        GTEST_SKIP() << "no X display";
    m_Rig.Draw();
    ASSERT_TRUE(Near(At(160.0f), 255, 0, 0)) << Text(At(160.0f));

    m_Rig.Request([this](App::UiScreenManager& m) { m.Push(m_Rig.Layout(B), 1); });
    m_Rig.Frames(9); // the request's frame and 8 more
    ASSERT_NEAR(m_Rig.Layout(B)->GetOffset().x, 164.4f, 0.05f);
    m_Rig.Draw();
    // Pixel centres 163.5 and 165.5 lie either side of 164.4.
    EXPECT_TRUE(Near(m_Rig.Pixel(163, Row), 255, 0, 0)) << Text(m_Rig.Pixel(163, Row));
    EXPECT_TRUE(Near(m_Rig.Pixel(165, Row), 0, 0, 255)) << Text(m_Rig.Pixel(165, Row));
    EXPECT_TRUE(Near(m_Rig.Pixel(2, Row), 255, 0, 0)) << Text(m_Rig.Pixel(2, Row));
    EXPECT_TRUE(Near(m_Rig.Pixel(317, Row), 0, 0, 255)) << Text(m_Rig.Pixel(317, Row));
}

TEST_F(UiScreenPixelTest, HalfWayThroughAFadeTheIncomingLayerBlendsOverTheOutgoingOne)
{
    MenuSketch menu;
    menu.AddScreen(A);
    AddScreenBlock(menu, A, "Red");
    menu.AddScreen(B);
    AddScreenBlock(menu, B, "Blue");
    menu.AddBehaviour(B, B + 6, "UiScreenLayerFadeAnimation", {}, true);
    if (!Start(menu))
        GTEST_SKIP() << "no X display";
    m_Rig.Request([this](App::UiScreenManager& m) { m.Push(m_Rig.Layout(B), -1); });
    m_Rig.Frames(9);
    m_Rig.Draw();
    // Blue at 8/15 over red.
    const Rgba c = At(160.0f);
    EXPECT_TRUE(Near(c, 255 * 7 / 15, 0, 255 * 8 / 15)) << Text(c);
    m_Rig.Frames(7);
    m_Rig.Draw();
    EXPECT_TRUE(Near(At(160.0f), 0, 0, 255)) << Text(At(160.0f));
}

TEST_F(UiScreenPixelTest, AnEdgePushLeavesTheOldScreenShiftedBesideTheEdgeScreen)
{
    MenuSketch menu;
    menu.AddScreen(A);
    AddScreenBlock(menu, A, "Red");
    menu.AddScreen(E, {}, 200.0f, 480.0f);
    AddScreenBlock(menu, E, "Green", 200.0f);
    if (!Start(menu))
        GTEST_SKIP() << "no X display";
    m_Rig.Draw();
    ASSERT_TRUE(Near(At(102.0f), 255, 0, 0)) << Text(At(102.0f));
    m_Rig.Request([this](App::UiScreenManager& m) { m.Push(m_Rig.Layout(E), 2); });
    m_Rig.Frames(17);
    ASSERT_TRUE(m_Rig.Manager()->IsIdle());
    m_Rig.Draw();
    EXPECT_TRUE(Near(At(102.0f), 0, 255, 0)) << Text(At(102.0f));
    EXPECT_TRUE(Near(At(192.0f), 0, 255, 0)) << Text(At(192.0f));
    EXPECT_TRUE(Near(At(212.0f), 255, 0, 0)) << "A, 200 units to the right: " << Text(At(212.0f));
    EXPECT_TRUE(Near(At(317.0f), 255, 0, 0)) << Text(At(317.0f));
}
