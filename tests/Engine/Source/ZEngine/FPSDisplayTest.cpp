// The frame-rate display: its text and colour rules, and where it draws.
#include "AppTestSupport.h"
#include "ZEngine/FPSDisplay.h"
#include "ZEngine/TaskManager.h"
#include "ZEngine/Text/Font.h"
#include "ZEngine/Text/Label.h"
#include "ZEngine/Text/TextBlock.h"
#include "ZUtil/TimeStep.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

using AppTest::AppRig;
using ZEngine::FPSDisplay;

namespace
{
    using Rgba = ZUtil::Colour<unsigned char>;

    // FindPixels builds this box; when nothing matched it keeps its starting corners, so x1 is 0
    // and Empty() is true.
    struct PixelBox
    {
        int x0, y0, x1, y1; // [x0, x1) x [y0, y1), y from the bottom
        bool Empty() const { return x1 <= x0 || y1 <= y0; }
    };

    // The box around every pixel that matches, and how many matched.
    PixelBox FindPixels(FenmoorTest::GLTestContext& gl, const std::function<bool(const uint8_t*)>& match,
                        int* count = nullptr)
    {
        const int w = int(gl.Width()), h = int(gl.Height());
        // The buffer holds four bytes per pixel, row after row, so a pixel's bytes start at (y * w
        // + x) * 4.
        const auto p = gl.ReadPixels(0, 0, w, h);
        // Starting the low corner at (w, h) and the high corner at (0, 0) lets the first match set
        // all four bounds through min and max.
        PixelBox box{w, h, 0, 0};
        int n = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
            {
                // The offset is computed in size_t, so y * w * 4 is not limited to the range of
                // int.
                if (!match(&p[(size_t(y) * w + x) * 4]))
                    continue;
                ++n;
                box.x0 = std::min(box.x0, x);
                box.y0 = std::min(box.y0, y);
                // Adding 1 keeps the high bounds exclusive: a single match at x = 5 gives x0 = 5
                // and x1 = 6.
                box.x1 = std::max(box.x1, x + 1);
                box.y1 = std::max(box.y1, y + 1);
            }
        if (count)
            *count = n;
        return box;
    }

    // Any non-zero colour channel counts and alpha is ignored, so a black outline on a black
    // screen never counts as lit.
    bool Lit(const uint8_t* px) { return px[0] || px[1] || px[2]; }
    // Red and blue must stay below 64, so yellow, red and white pixels do not pass as green.
    bool Green(const uint8_t* px) { return px[1] > 128 && px[0] < 64 && px[2] < 64; }

    // Frames of the given lengths until the display refreshes its text.
    void RunUntilRefreshed(FPSDisplay& display, const std::function<float(int)>& frameTime)
    {
        // The display has refreshed once its text differs from this string.
        const std::string before = display.GetTextBlock()->GetText();
        // At most 1000 frames are fed; frameTime gets the frame index, so a case can make one
        // chosen frame long.
        for (int i = 0; i < 1000 && display.GetTextBlock()->GetText() == before; ++i)
        {
            const float t = frameTime(i);
            display.Update(ZUtil::TimeStep(t, 1, t, 1.0f));
        }
        // A failed ASSERT in this helper ends only the helper; the calling test goes on with the
        // stale text.
        ASSERT_NE(display.GetTextBlock()->GetText(), before) << "never refreshed";
    }
}

TEST(FPSDisplayTest, OnA1280By720ScreenTheTextSitsInTheBottomRightCorner)
{
    FENMOOR_REQUIRE_DISPLAY();
    AppRig rig(1280, 720);
    rig.Initialise();
    auto display = std::make_shared<FPSDisplay>(&rig.App());
    ASSERT_NE(display->GetTextBlock(), nullptr);
    // Before any frame is counted, a new display shows "0", is hidden and is not opaque.
    EXPECT_EQ(display->GetTextBlock()->GetText(), "0");
    ASSERT_EQ(display->GetTextBlock()->GetLineCount(), 1u);
    // 1280 x 720 gives UI scale 2, so the 9-pixel font is made at 18 pixels.
    EXPECT_EQ(display->GetTextBlock()->GetLine(0).GetFont()->GetPixelSize(), 18) << "9 pixels at UI scale 2";
    EXPECT_FALSE(display->IsVisible());
    EXPECT_FALSE(display->IsOpaque());

    rig.App().GetTaskManager()->AddTask(display);
    rig.Frame();
    // FindPixels leaves x1 at 0 when no pixel matched, so this checks that the whole screen is
    // black.
    EXPECT_EQ(FindPixels(rig.GL(), Lit).x1, 0) << "an invisible display draws nothing";

    // ToggleVisible returns the new visibility.
    EXPECT_TRUE(display->ToggleVisible());
    rig.Frame();
    const PixelBox box = FindPixels(rig.GL(), Lit);
    ASSERT_FALSE(box.Empty());
    // The block's bottom-right corner is at (1278, 2); the digit stands on
    // the baseline, a descender's depth above the block's bottom. The black
    // outline around the white "0" is invisible on black.
    EXPECT_LE(box.x1, 1279);
    EXPECT_GE(box.x1, 1270);
    EXPECT_GE(box.y0, 2);
    EXPECT_LE(box.y0, 10);
    // The digit reaches at most 29 pixels left of the bound of 1279.
    EXPECT_GE(box.x0, 1250) << "one narrow digit";
    EXPECT_LE(box.y1, 24);
}

TEST(FPSDisplayTest, TheColourTellsHowSmoothTheLastSecondWas)
{
    FENMOOR_REQUIRE_DISPLAY();
    AppRig rig;
    rig.Initialise();
    struct Case
    {
        const char* what;
        std::function<float(int)> frameTime;
        Rgba colour;
        float fps;
    };
    // These are the exact colours the text block must report.
    const Rgba red(255, 0, 0, 255), yellow(255, 255, 0, 255), green(0, 255, 0, 255);
    // In the second case the other 59 frames share the remaining 0.96 s, so the second still holds
    // 60 frames and reads 60 fps, yet the single 40 ms frame turns the text red.
    const Case cases[] = {
        {"steady 60", [](int) { return 1.0f / 60.0f; }, green, 60.0f},
        {"60 with one 40 ms frame", [](int i) { return i == 30 ? 0.040f : (1.0f - 0.040f) / 59.0f; }, red, 60.0f},
        {"steady 55", [](int) { return 1.0f / 55.0f; }, yellow, 55.0f},
        {"steady 45", [](int) { return 1.0f / 45.0f; }, red, 45.0f},
        {"steady 200", [](int) { return 1.0f / 200.0f; }, green, 200.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Each case starts a fresh display with OnAdded and feeds it through Update directly,
        // without the task manager, so no counts carry over from the previous case.
        FPSDisplay display(&rig.App());
        display.OnAdded();
        RunUntilRefreshed(display, c.frameTime);
        const ZEngine::TextBlock& text = *display.GetTextBlock();
        EXPECT_EQ(text.GetColour(), c.colour);
        // The plain text is the rate alone, with exactly two decimals.
        EXPECT_THAT(text.GetText(), testing::MatchesRegex("[0-9]+\\.[0-9][0-9]"));
        EXPECT_NEAR(std::atof(text.GetText().c_str()), c.fps, 1.0f);
    }
}

TEST(FPSDisplayTest, TheDetailedTextAddsScreenScaleAndLongestFrame)
{
    FENMOOR_REQUIRE_DISPLAY();
    AppRig rig(640, 480);
    rig.Initialise();
    FPSDisplay display(&rig.App());
    EXPECT_TRUE(display.ToggleDetailed());
    display.OnAdded();
    // 640 x 480 gives UI scale 1.5; one 62.5 ms frame among 12.5 ms frames makes the longest frame
    // 62.50, written in milliseconds.
    RunUntilRefreshed(display, [](int i) { return i == 3 ? 0.0625f : 0.0125f; });
    EXPECT_THAT(display.GetTextBlock()->GetText(),
                testing::MatchesRegex("640 x 480 \\(1\\.5x\\)\nReal FPS: [0-9]+\\.[0-9][0-9]\nMax DT: 62\\.50"));
    // The three lines are size and scale, rate, and longest frame.
    EXPECT_EQ(display.GetTextBlock()->GetLineCount(), 3u);

    // Counting starts again from zero after each refresh.
    display.SetDetailed(false);
    RunUntilRefreshed(display, [](int) { return 0.0125f; });
    // Frames of 12.5 ms give 80 fps, and the colour is green again.
    EXPECT_THAT(display.GetTextBlock()->GetText(), testing::StartsWith("80."));
    EXPECT_EQ(display.GetTextBlock()->GetColour(), Rgba(0, 255, 0, 255));
}

TEST(FPSDisplayTest, AVisibleDisplayDrawsTheRateInGreenThroughTheApplication)
{
    FENMOOR_REQUIRE_DISPLAY();
    AppRig rig(320, 240);
    rig.Initialise();
    auto display = std::make_shared<FPSDisplay>(&rig.App());
    display->SetVisible(true);
    rig.App().GetTaskManager()->AddTask(display);
    // Seventy frames of 1/60 s pass one full second, so the text has refreshed to about 60 at
    // least once.
    for (int i = 0; i < 70; ++i)
        rig.Frame(1.0f / 60.0f);
    ASSERT_EQ(display->GetTextBlock()->GetColour(), Rgba(0, 255, 0, 255));

    int green = 0;
    const PixelBox box = FindPixels(rig.GL(), Green, &green);
    // More than 20 green pixels show that the digits themselves were drawn in the text colour.
    EXPECT_GT(green, 20);
    // "60.00" at 9 pixels, right-aligned at (319, 1).
    EXPECT_LE(box.x1, 320);
    EXPECT_GE(box.x1, 312);
    EXPECT_LE(box.y0, 4);
    EXPECT_GE(box.x0, 260);
    EXPECT_LE(box.y1, 14);
    const PixelBox lit = FindPixels(rig.GL(), Lit);
    // Lit pixels may reach at most 2 pixels beyond the green box to the left and above it.
    EXPECT_GE(lit.x0, box.x0 - 2) << "nothing else is drawn";
    EXPECT_LE(lit.y1, box.y1 + 2);

    // Hidden below an opaque task, it is not drawn.
    AppTest::EventLog coverLog;
    auto opaque = std::make_shared<AppTest::RecordingTask>("cover", coverLog);
    opaque->opaque = true;
    // With this opaque task placed first, the display reports itself hidden and the screen stays
    // black.
    rig.App().GetTaskManager()->AddTaskFirst(opaque);
    rig.Frame();
    EXPECT_TRUE(display->IsHidden());
    EXPECT_TRUE(FindPixels(rig.GL(), Lit).Empty());
}

TEST(FPSDisplayTest, ANewScreenSizeMovesTheTextToTheNewCorner)
{
    FENMOOR_REQUIRE_DISPLAY();
    AppRig rig(640, 480);
    rig.Initialise();
    auto display = std::make_shared<FPSDisplay>(&rig.App());
    display->SetVisible(true);
    rig.App().GetTaskManager()->AddTask(display);
    rig.Frame();
    const PixelBox before = FindPixels(rig.GL(), Lit);
    // Before the resize the text touches the right edge of the 640-pixel-wide screen.
    EXPECT_GE(before.x1, 630);

    // The 400 x 300 screen has a smaller side of 300, which gives UI scale 1, so the font drops to
    // 9 pixels.
    rig.App().Resize(400, 300);
    rig.Frame();
    const PixelBox after = FindPixels(rig.GL(), Lit);
    ASSERT_FALSE(after.Empty());
    // UI scale 1: inset by 1 pixel from the corner of the 400 x 300 screen.
    EXPECT_LE(after.x1, 400);
    EXPECT_GE(after.x1, 393);
    EXPECT_LE(after.y1, 14);
    EXPECT_EQ(display->GetTextBlock()->GetLine(0).GetFont()->GetPixelSize(), 9);
}

TEST(FPSDisplayTest, ApplicationsOneAfterAnotherEachGetTheirOwnFonts)
{
    FENMOOR_REQUIRE_DISPLAY();
    // Fonts are cached for the whole process; the second application must
    // not be handed fonts whose glyphs live in the first one's atlas (the
    // address sanitizer watches this run).
    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE(round);
        // Each round builds and tears down a whole application, and the second round must still
        // put lit pixels on the screen.
        AppRig rig(320, 240);
        rig.Initialise();
        auto display = std::make_shared<FPSDisplay>(&rig.App());
        display->SetVisible(true);
        rig.App().GetTaskManager()->AddTask(display);
        rig.Frame();
        EXPECT_FALSE(FindPixels(rig.GL(), Lit).Empty());
    }
}
