#include "KitRig.h"

#include "Framework/UI/Kit/Menu.h"
#include "Framework/UI/Kit/Panel.h"
#include "Framework/UI/Kit/PanelButton.h"
#include "Framework/UI/Kit/UIOutline.h"
#include "ZRenderer/IRenderer.h"
#include "ZUI/UIVerticalScrollContainer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

using KitTest::Rgba;

namespace
{
    class MenuPixelTest : public KitTest::MenuFixture
    {
    protected:
        void TearDown() override
        {
            demo = KitDemo::DemoMenu();
            menu.reset();
            backdrop.reset();
            MenuFixture::TearDown();
        }

        // Between the level and the menu (shown first in the task list later).
        void AddBackdrop()
        {
            backdrop = std::make_shared<KitDemo::Backdrop>(rig->App(), ZUtil::Colour<float>(1, 1, 1, 1));
            rig->Tasks().AddTaskFirst(backdrop);
        }

        // A menu of one fixed button, slid in.
        void ShowSmallMenu()
        {
            menu = std::make_shared<App::Menu>(rig->AppPointer(), 1.0f);
            button = menu->AddButton("OK", [] {}, false);
            KitDemo::Show(rig->AppPointer(), menu);
            rig->Frames(12);
        }

        void ShowDemo()
        {
            demo = KitDemo::BuildDemoMenu(rig->AppPointer(), 1.0f);
            KitDemo::Show(rig->AppPointer(), demo.menu);
            rig->Frames(12);
        }

        // The brightest channel of the pixel.
        int Level(float x, float y)
        {
            const Rgba p = rig->Pixel(int(std::floor(x)), int(std::floor(y)));
            return std::max({p.r, p.g, p.b});
        }

        // The brightest pixel of the box [x0, x1) x [y0, y1).
        int Brightest(int x0, int y0, int x1, int y1)
        {
            const auto pixels = rig->GL().ReadPixels(x0, y0, x1 - x0, y1 - y0);
            int best = 0;
            for (size_t i = 0; i < pixels.size(); i += 4)
                best = std::max({best, int(pixels[i]), int(pixels[i + 1]), int(pixels[i + 2])});
            return best;
        }

        std::shared_ptr<KitDemo::Backdrop> backdrop;
        std::shared_ptr<App::Menu> menu;
        std::shared_ptr<App::PanelButton> button;
    };
}

TEST_F(MenuPixelTest, TheBackgroundIsBlackAtFourFifthsInsideAndFadesOverTwentyUnits)
{
    AddBackdrop();
    ShowSmallMenu();
    const App::Panel& panel = *menu->GetPanel();
    const float l = panel.GetX(), b = panel.GetY(), r = l + panel.GetWidth(), t = b + panel.GetHeight();
    ASSERT_FLOAT_EQ(panel.GetWidth(), 280);
    ASSERT_EQ(l, std::floor(l));
    const float midY = std::floor((b + t) / 2), midX = std::floor((l + r) / 2);
    // White under black at 80 % alpha fading linearly to 0 over the 20
    // units beyond the edge: the level a pixel whose centre is d out shows.
    auto edge = [](float d) { return 255.0f - 204.0f * std::max(0.0f, 1.0f - d / 20.0f); };
    EXPECT_NEAR(Level(l + 2, b + 2), 51, 3);
    EXPECT_NEAR(Level(r - 2, t - 2), 51, 3);
    // Pixel (l - 10) has its centre 9.5 out, pixel (r + 10) 10.5.
    EXPECT_NEAR(Level(l - 10, midY), edge(9.5f), 3);
    EXPECT_NEAR(Level(l - 3, midY), edge(2.5f), 3);
    EXPECT_NEAR(Level(r + 10, midY), edge(10.5f), 3);
    // Below and above, from the row's centre (the panel's height may be odd).
    const float below = std::floor(b) - 10, above = std::floor(t) + 10;
    EXPECT_NEAR(Level(midX, below), edge(b - below - 0.5f), 3);
    EXPECT_NEAR(Level(midX, above), edge(above + 0.5f - t), 3);
    EXPECT_NEAR(Level(midX, above + 7), edge(above + 7.5f - t), 3);
    // Transparent at the outer edge and beyond it.
    EXPECT_GE(Level(l - 20, midY), 250);
    EXPECT_EQ(Level(l - 21, midY), 255);
    EXPECT_EQ(Level(midX, t + 21), 255);
    // Round corners: a fan of 30-degree steps, whose outer chord crosses the
    // diagonal 20 x cos(15 degrees) out; nothing is drawn past it.
    const float chord = 20.0f * std::cos(15.0f * 3.14159265f / 180.0f);
    auto corner = [&](float r) { return 255.0f - 204.0f * std::max(0.0f, 1.0f - r / chord); };
    auto radius = [](float dx, float dy) { return std::sqrt(dx * dx + dy * dy); };
    const float cornerY = std::floor(b) - 8;
    EXPECT_NEAR(Level(l - 8, cornerY), corner(radius(7.5f, b - cornerY - 0.5f)), 4);
    const float topY = std::floor(t) + 7;
    EXPECT_NEAR(Level(r + 7, topY), corner(radius(7.5f, topY + 0.5f - t)), 4);
    EXPECT_EQ(Level(l - 15, b - 15), 255);
    EXPECT_EQ(Level(r + 14, t + 14), 255);
}

TEST_F(MenuPixelTest, TheMenuSlidesInFromTheRight)
{
    AddBackdrop();
    menu = std::make_shared<App::Menu>(rig->AppPointer(), 1.0f);
    menu->AddButton("OK", [] {}, false);
    KitDemo::Show(rig->AppPointer(), menu);
    rig->Frames(4);
    const App::Panel& panel = *menu->GetPanel();
    // A corner of the panel's padding, away from the button.
    const float x = panel.GetX() + 2, y = panel.GetY() + 2;
    // Part of the way in: its resting place is still uncovered.
    EXPECT_EQ(Level(x, y), 255);
    rig->Frames(8);
    EXPECT_NEAR(Level(x, y), 51, 3);
}

TEST_F(MenuPixelTest, TheOutlineRunsThroughPixelCentres)
{
    ShowSmallMenu();
    const float x = button->GetX(), w = button->GetWidth();
    const float y = button->GetY() + button->GetHeight() / 2;
    ASSERT_EQ(x, std::floor(x));
    ASSERT_EQ(w, std::floor(w));
    // Half-transparent white over the black panel: one column on each side.
    EXPECT_NEAR(Level(x, y), 128, 6);
    EXPECT_LE(Level(x + 1, y), 8);
    EXPECT_LE(Level(x - 1, y), 8);
    EXPECT_NEAR(Level(x + w - 1, y), 128, 6);
    EXPECT_LE(Level(x + w - 2, y), 8);
    EXPECT_LE(Level(x + w, y), 8);
}

TEST_F(MenuPixelTest, DraggingOffAPressedButtonDimsItsOutline)
{
    ShowDemo();
    const App::PanelButton& close = *demo.close;
    const float x = close.GetX(), y = close.GetY() + close.GetHeight() / 2;
    const float cx = x + close.GetWidth() / 2;
    EXPECT_NEAR(Level(x, y), 128, 6);
    rig->Press(cx, y);
    rig->Frame();
    EXPECT_GE(Level(x, y), 250);
    rig->Move(cx, y + 100);
    rig->Frame();
    EXPECT_NEAR(Level(x, y), 128, 6);
    rig->Release(cx, y + 100);
    rig->Frame();
    EXPECT_NEAR(Level(x, y), 128, 6);
    EXPECT_FALSE(demo.menu->IsExiting());
}

TEST_F(MenuPixelTest, AButtonWithoutActionIsGrey)
{
    ShowDemo();
    auto textLevel = [&](const App::PanelButton& item) {
        return Brightest(int(item.GetX()) + 3, int(item.GetY()) + 3, int(item.GetX() + item.GetWidth()) - 3,
                         int(item.GetY() + item.GetHeight()) - 3);
    };
    const int white = textLevel(*demo.items[3]);
    const int grey = textLevel(*demo.items[4]);
    EXPECT_GE(white, 220);
    EXPECT_GE(grey, 60);
    EXPECT_LE(grey, 132);
}

TEST_F(MenuPixelTest, TheListIsClippedToItsWindowAndScrollsWithTheWheel)
{
    ShowDemo();
    const ZUI::UIVerticalScrollContainer& scroll = *demo.menu->GetScrollContainer();
    ASSERT_FLOAT_EQ(scroll.GetHeight(), 200);
    const int column = int(demo.items[0]->GetX());
    const int bottom = int(std::ceil(scroll.GetY())) + 1;
    const int top = int(scroll.GetY() + scroll.GetHeight()) - 1;
    auto lit = [&] {
        std::vector<bool> rows;
        for (int y = bottom; y < top; ++y)
            rows.push_back(Level(float(column), float(y)) > 60);
        return rows;
    };
    const std::vector<bool> before = lit();
    // Outlines and the gaps between items: both appear.
    EXPECT_NE(std::count(before.begin(), before.end(), true), 0);
    EXPECT_NE(std::count(before.begin(), before.end(), false), 0);

    rig->Scroll(-1);
    rig->Frames(20);
    ASSERT_FLOAT_EQ(scroll.GetScrollOffset(), 40);
    const std::vector<bool> after = lit();
    // Everything moved up by 40.
    for (size_t i = 40; i < after.size(); ++i)
        ASSERT_EQ(after[i], before[i - 40]) << "row " << bottom + int(i);
    // Nothing of the list between its window and the heading.
    const int windowTop = int(scroll.GetY() + scroll.GetHeight());
    for (int y = windowTop + 2; y < windowTop + 5; ++y)
        EXPECT_LE(Level(float(column), float(y)), 8) << "row " << y;
}

TEST_F(MenuPixelTest, AnOutlineOfNoSizeDrawsADegenerateStrip)
{
    App::UIOutline outline(rig->App().GetRenderer());
    outline.SetX(100);
    outline.SetY(100);
    outline.Update(KitTest::FrameStep());
    float w = -1, h = -1;
    outline.GetDesiredSize(w, h);
    EXPECT_EQ(w, 0.0f);
    EXPECT_EQ(h, 0.0f);
    ZRenderer::IRenderer& renderer = *rig->App().GetRenderer();
    rig->Frame();
    outline.Render(&renderer);
    renderer.Flush();
    // Nothing beyond the point it collapses to.
    EXPECT_LE(Brightest(90, 90, 110, 99), 8);
    EXPECT_LE(Brightest(102, 90, 110, 110), 8);
}
