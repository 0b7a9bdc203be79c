// "UiVerticalScrollLayer" in the running game: drags, inertia, the elastic
// ends, the direction actions, animated scrolls, the windows that cannot
// scroll, the buttons it clips and scrolls into view, and its bar on screen.
#include "ButtonRig.h"
#include "LogCapture.h"

#include "Framework/Entities/InstanceEntity.h"
#include "Framework/Entities/LevelLayerEntity.h"
#include "Framework/UI/Scroll/UiVerticalScrollLayer.h"
#include "ZEngine/Input/InputCodes.h"
#include "ZLog/LogEntry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

using FenmoorTest::Behaviour;
using FenmoorTest::ButtonMenu;
using FenmoorTest::ButtonRig;
using FenmoorTest::MenuSketch;
namespace DB = Fenmoor::DataBuilder;

namespace
{
    // The record id of the scroll behaviour; the upside-down test looks for it in the warning
    // text.
    constexpr uint64_t Scroller = 30;
    constexpr uint64_t Top = 1000;
    constexpr uint64_t Deep = 1100;
    // One frame's time; the friction and animation checks work in steps of it.
    constexpr float Frame = 1.0f / 60.0f;

    // Content 0 to 1000 under a window (100, 100) - (300, 300): offset 0
    // shows content 800 to 1000, content y at screen y - 700 + offset; the
    // maximum offset is 800.
    DB::Properties Window(DB::Properties extra = {})
    {
        // Defaults: content 0 to 1000, a 200 by 200 window at (100, 100) to (300, 300), and input
        // allowed to scroll.
        DB::Properties properties = {{"boundsMin", "0"},    {"boundsMax", "1000"}, {"screenXMin", "100"},
                                     {"screenXMax", "300"}, {"screenYMin", "100"}, {"screenYMax", "300"},
                                     {"scrollFromInput", "1"}};
        // Overrides replace a default of the same name or are appended; for example {"boundsMin",
        // "800"} replaces the 0.
        for (const DB::Property& override : extra)
        {
            const auto same = std::find_if(properties.begin(), properties.end(),
                                           [&](const DB::Property& p) { return p.name == override.name; });
            if (same != properties.end())
                same->value = override.value;
            else
                properties.push_back(override);
        }
        return properties;
    }

    class UiVerticalScrollLayerTest : public testing::Test
    {
    protected:
        void SetUp() override { FENMOOR_REQUIRE_DISPLAY(); }

        void Start(DB::Properties properties = Window(), ButtonMenu menu = ButtonMenu())
        {
            // The scroll behaviour is appended to the front layer of the sketch under record id
            // Scroller before the game starts.
            menu.sketch.layers.front().behaviours.push_back(
                Behaviour(Scroller, "UiVerticalScrollLayer", std::move(properties)));
            if (!m_Rig->StartButtons(menu))
                GTEST_SKIP() << "no X display";
            m_Layer = m_Rig->Layer(MenuSketch::MainLayer);
            m_Scroll = m_Layer->FindComponent<App::UiVerticalScrollLayer>();
            // Without the component, the rest of a test would dereference null, so the test stops
            // here.
            ASSERT_NE(m_Scroll, nullptr);
        }

        // A fresh game for the next row of a table; the old one ends first
        // (a rig's end resets the behaviour registry).
        void NewRig()
        {
            // Resetting first matters: assigning make_unique directly would build the new rig
            // before the old one is destroyed.
            m_Rig.reset();
            m_Rig = std::make_unique<ButtonRig>();
        }

        std::unique_ptr<ButtonRig> m_Rig = std::make_unique<ButtonRig>();
        App::LevelLayerEntity* m_Layer = nullptr;
        App::UiVerticalScrollLayer* m_Scroll = nullptr;
    };
}

TEST_F(UiVerticalScrollLayerTest, AtRestTheLayerShowsTheContentsStartUnderTheWindowClippedToIt)
{
    Start();
    // 1000 of content less the 200-unit window.
    EXPECT_FLOAT_EQ(m_Scroll->GetMaxScroll(), 800.0f);
    // Content 1000 must land at the window's top, screen 300, so the layer shifts it by 300 - 1000
    // = -700.
    EXPECT_FLOAT_EQ(m_Layer->GetOffset().y, -700.0f);
    const b2AABB visible = m_Scroll->GetVisibleRect();
    // At offset 0 the window shows content 800 to 1000 across x 100 to 300, and the scissor rect
    // matches it.
    EXPECT_EQ(visible.lowerBound, b2Vec2(100.0f, 800.0f));
    EXPECT_EQ(visible.upperBound, b2Vec2(300.0f, 1000.0f));
    EXPECT_EQ(m_Layer->GetScissorRect().lowerBound, visible.lowerBound);
    EXPECT_EQ(m_Layer->GetScissorRect().upperBound, visible.upperBound);
    EXPECT_EQ(m_Layer->WorldToScreen(b2Vec2(200.0f, 1000.0f)), b2Vec2(200.0f, 300.0f));
}

TEST_F(UiVerticalScrollLayerTest, HorizontallyTheContentFollowsADragSideways)
{
    // The same window along x: content 0 to 1000 from the window's left
    // edge at 100; offset 0 puts content x at screen x + 100.
    Start(Window({{"horizontal", "1"}}));
    EXPECT_FLOAT_EQ(m_Scroll->GetMaxScroll(), 800.0f);
    // Content x 0 sits at the window's left edge, x 100.
    EXPECT_FLOAT_EQ(m_Layer->WorldToScreen(b2Vec2(0.0f, 200.0f)).x, 100.0f) << "the content's start at the left";
    m_Rig->PressAt(1, 250.0f, 200.0f);
    m_Rig->Frames(1);
    ASSERT_TRUE(m_Scroll->IsDragging());
    m_Rig->MoveTo(1, 180.0f, 200.0f);
    m_Rig->Frames(1);
    // 70 to the left less the 5-unit threshold: the content point that was
    // under the press (150) is 5 short of the pointer.
    EXPECT_FLOAT_EQ(m_Scroll->GetScrollOffset(), 65.0f);
    // Content 150 would be at 250 with no offset; the offset of 65 moves it to 250 - 65 = 185.
    EXPECT_FLOAT_EQ(m_Layer->WorldToScreen(b2Vec2(150.0f, 200.0f)).x, 185.0f);
}

TEST_F(UiVerticalScrollLayerTest, HoldingDownScrollsThreeHundredUnitsASecondWithinTheContent)
{
    Start();
    m_Rig->Press(ZEngine::Keys::Down);
    // 12 frames at 300 units a second: 12 / 60 × 300 = 60.
    m_Rig->Frames(12);
    EXPECT_NEAR(m_Scroll->GetScrollOffset(), 60.0f, 1e-3f);
    // -700 + 60 = -640.
    EXPECT_FLOAT_EQ(m_Layer->GetOffset().y, -640.0f);
    // From 60, the remaining 740 units take about 148 frames at 5 a frame, so 200 frames reach the
    // clamp at 800.
    m_Rig->Frames(200);
    EXPECT_FLOAT_EQ(m_Scroll->GetScrollOffset(), 800.0f) << "no further than the end";
    m_Rig->Release(ZEngine::Keys::Down);
    m_Rig->Press(ZEngine::Keys::Up);
    // Up returns the offset to 0 and clamps it there.
    m_Rig->Frames(200);
    EXPECT_FLOAT_EQ(m_Scroll->GetScrollOffset(), 0.0f);
    m_Rig->Release(ZEngine::Keys::Up);
}

TEST_F(UiVerticalScrollLayerTest, ADragSwallowsItsThresholdAndAReleaseRunsOnWithFriction)
{
    Start();
    m_Rig->PressAt(1, 200.0f, 150.0f);
    m_Rig->Frames(1);
    EXPECT_TRUE(m_Scroll->IsDragging());
    // A 4-unit move stays inside the threshold.
    m_Rig->MoveTo(1, 200.0f, 154.0f);
    m_Rig->Frames(1);
    EXPECT_EQ(m_Scroll->GetScrollOffset(), 0.0f) << "within the 5-unit threshold";
    m_Rig->MoveTo(1, 200.0f, 170.0f);
    m_Rig->Frames(1);
    EXPECT_FLOAT_EQ(m_Scroll->GetScrollOffset(), 15.0f) << "20 less the threshold";
    m_Rig->MoveTo(1, 200.0f, 180.0f);
    m_Rig->Frames(1);
    // The velocity is in units per frame: the last move went from 170 to 180 in one frame.
    EXPECT_FLOAT_EQ(m_Scroll->GetVelocity(), 10.0f);
    EXPECT_FLOAT_EQ(m_Scroll->GetScrollOffset(), 25.0f);
    m_Rig->ReleaseAt(1, 200.0f, 180.0f);
    // 10 less 50/60 a frame: 9.17, 8.33, ..., 0.83, and 0 in the 12th update.
    std::vector<float> offsets;
    for (int i = 0; i < 13; ++i)
    {
        m_Rig->Frames(1);
        offsets.push_back(m_Scroll->GetScrollOffset());
    }
    EXPECT_FALSE(m_Scroll->IsDragging());
    // The first update after release takes one friction step, 50/60, off the speed before adding
    // it: 25 + 9.17.
    EXPECT_NEAR(offsets[0], 25.0f + 10.0f - 50.0f * Frame, 1e-3f);
    // The eleven steps 10 - k × 50/60 for k = 1 to 11 sum to 110 - 55 = 55, so the offset reaches
    // 25 + 55 = 80.
    EXPECT_NEAR(offsets[11], 80.0f, 1e-3f) << "55 more units";
    // The 11th step adds 10 - 11 × 50/60 ≈ 0.83 and the 12th adds 0, so offsets[9] lies 0.83 short
    // of 80.
    EXPECT_NEAR(offsets[9], 80.0f - (10.0f - 11.0f * 50.0f * Frame), 1e-3f);
    // A 13th update moves nothing once the speed is 0.
    EXPECT_EQ(offsets[12], offsets[11]);
    EXPECT_EQ(m_Scroll->GetVelocity(), 0.0f);
}

TEST_F(UiVerticalScrollLayerTest, APressOutsideTheWindowOrWithinTheThresholdScrollsNothingAndKeepsTheInertia)
{
    Start();
    // x 50 lies left of the window (100 to 300), so no drag starts and nothing scrolls.
    m_Rig->PressAt(1, 50.0f, 150.0f);
    m_Rig->Frames(1);
    EXPECT_FALSE(m_Scroll->IsDragging());
    m_Rig->MoveTo(1, 50.0f, 250.0f);
    m_Rig->Frames(1);
    m_Rig->ReleaseAt(1, 50.0f, 250.0f);
    m_Rig->Frames(1);
    EXPECT_EQ(m_Scroll->GetScrollOffset(), 0.0f);

    // A flick, then a press that never passes the threshold.
    m_Rig->PressAt(1, 200.0f, 150.0f);
    m_Rig->Frames(1);
    // A 35-unit move in one frame makes a flick, fast enough for the velocity assert below.
    m_Rig->MoveTo(1, 200.0f, 185.0f);
    m_Rig->Frames(1);
    m_Rig->ReleaseAt(1, 200.0f, 185.0f);
    m_Rig->Frames(1);
    const float velocity = m_Scroll->GetVelocity();
    ASSERT_GT(velocity, 20.0f);
    // This press never moves, so it stays within the threshold and leaves the flick's speed
    // running.
    m_Rig->PressAt(1, 200.0f, 150.0f);
    m_Rig->Frames(1);
    m_Rig->ReleaseAt(1, 200.0f, 150.0f);
    m_Rig->Frames(1);
    EXPECT_GT(m_Scroll->GetVelocity(), 0.0f) << "the inertia goes on after the release";
}

TEST_F(UiVerticalScrollLayerTest, PastTheStartTheContentStretchesAtMostHalfAWindowAndSpringsBack)
{
    Start();
    // The press starts near the top; moving down to y 0 drags the offset toward -285 (290 less the
    // threshold), well past the start.
    m_Rig->PressAt(1, 200.0f, 290.0f);
    m_Rig->Frames(1);
    float lowest = 0.0f;
    for (int y = 280; y >= 0; y -= 20)
    {
        m_Rig->MoveTo(1, 200.0f, static_cast<float>(y));
        m_Rig->Frames(1);
        // The displayed offset is the stretched one, while GetScrollOffset keeps the raw drag.
        const float shown = m_Scroll->GetDisplayedOffset();
        EXPECT_EQ(shown, std::round(shown)) << "whole units";
        lowest = std::min(lowest, shown);
    }
    EXPECT_LT(m_Scroll->GetScrollOffset(), -250.0f);
    EXPECT_LT(lowest, -80.0f);
    EXPECT_GE(lowest, -100.0f) << "half of the 200-unit window";
    m_Rig->ReleaseAt(1, 200.0f, 0.0f);
    m_Rig->Frames(120);
    // After two seconds the spring has brought the raw offset back to about 0, and the displayed
    // one exactly.
    EXPECT_NEAR(m_Scroll->GetScrollOffset(), 0.0f, 0.5f);
    EXPECT_EQ(m_Scroll->GetDisplayedOffset(), 0.0f);
}

TEST_F(UiVerticalScrollLayerTest, AnAnimatedScrollToCentresThePointWithASmoothstepReachedInItsSixthFrame)
{
    Start();
    // Content 500 is the middle: half the maximum.
    m_Scroll->ScrollTo(b2Vec2(200.0f, 500.0f), 0.1f);
    EXPECT_EQ(m_Scroll->GetBarTimer(), 0.0f) << "still shown since set-up: shown afresh";
    for (int frame = 1; frame <= 6; ++frame)
    {
        m_Rig->Frames(1);
        // Six frames make 6/60 = 0.1 s, so t reaches 1 in the sixth frame.
        const float t = std::min(1.0f, frame * Frame / 0.1f);
        // Smoothstep, 3t² - 2t³.
        const float s = (3.0f - 2.0f * t) * t * t;
        EXPECT_NEAR(m_Scroll->GetScrollOffset(), 400.0f * s, 1e-2f) << frame;
    }
    EXPECT_FLOAT_EQ(m_Scroll->GetScrollOffset(), 400.0f);
    EXPECT_FALSE(m_Scroll->IsAnimating());

    struct Case
    {
        float y;
        float target;
    };
    // Above the first half-window: the start; below the last: the end.
    for (const Case c : {Case{950.0f, 0.0f}, Case{50.0f, 800.0f}, Case{700.0f, 200.0f}})
    {
        m_Scroll->ScrollTo(b2Vec2(0.0f, c.y), 0.0f);
        EXPECT_FLOAT_EQ(m_Scroll->GetScrollOffset(), c.target) << c.y;
    }
}

TEST_F(UiVerticalScrollLayerTest, ContentNoLongerThanTheWindowScrollsToTheStartAndSpringsBackThere)
{
    // Content 800 to 1000 is exactly the window's 200, so the maximum is 0.
    Start(Window({{"boundsMin", "800"}}));
    EXPECT_EQ(m_Scroll->GetMaxScroll(), 0.0f);
    // Equal lengths: the point at the window's centre once divided 0 by 0.
    for (const float y : {900.0f, 950.0f, 0.0f})
    {
        // Each y is tried from offset 30, once immediately and once animated, and both must end at
        // 0.
        m_Scroll->SetScrollOffset(30.0f);
        m_Scroll->ScrollTo(b2Vec2(0.0f, y), 0.0f);
        EXPECT_EQ(m_Scroll->GetScrollOffset(), 0.0f) << y;
        m_Scroll->SetScrollOffset(30.0f);
        m_Scroll->ScrollTo(b2Vec2(0.0f, y), 0.1f);
        // Eight frames outlast the 0.1 s animation, which needs six.
        m_Rig->Frames(8);
        EXPECT_EQ(m_Scroll->GetScrollOffset(), 0.0f) << y;
    }
    // Content 850 to 1000 is 150 long, shorter than the window.
    m_Scroll->SetBoundsMin(850.0f);
    m_Scroll->ScrollTo(b2Vec2(0.0f, 900.0f), 0.0f);
    EXPECT_EQ(m_Scroll->GetScrollOffset(), 0.0f) << "shorter than the window";
    // A drag still moves it, and it springs back.
    m_Rig->PressAt(1, 200.0f, 150.0f);
    m_Rig->Frames(1);
    m_Rig->MoveTo(1, 200.0f, 200.0f);
    m_Rig->Frames(1);
    EXPECT_GT(m_Scroll->GetDisplayedOffset(), 0.0f);
    m_Rig->ReleaseAt(1, 200.0f, 200.0f);
    m_Rig->Frames(120);
    EXPECT_EQ(m_Scroll->GetDisplayedOffset(), 0.0f);
}

TEST_F(UiVerticalScrollLayerTest, AWindowOfNoLengthNeitherDragsNorStretchesNorDividesByZero)
{
    // All four window properties default to 0; and a window whose y range
    // lies wholly above the view, clamped to less than nothing.
    const DB::Properties windows[] = {{{"boundsMin", "0"}, {"boundsMax", "1000"}},
                                      Window({{"screenYMin", "500"}, {"screenYMax", "600"}})};
    for (const DB::Properties& window : windows)
    {
        NewRig();
        Start(window);
        // Neither case leaves any length to scroll through.
        EXPECT_LE(m_Scroll->GetViewExtent(), 0.0f);
        m_Rig->PressAt(1, 200.0f, 200.0f);
        m_Rig->Frames(1);
        EXPECT_FALSE(m_Scroll->IsDragging());
        m_Rig->ReleaseAt(1, 200.0f, 200.0f);
        m_Rig->Frames(1);
        // A value below the start, one inside the content and one far past the end: the displayed
        // offset must stay finite and within 0 to max.
        for (const float offset : {-50.0f, 400.0f, 5000.0f})
        {
            m_Scroll->SetScrollOffset(offset);
            m_Rig->Frames(1);
            const float shown = m_Scroll->GetDisplayedOffset();
            EXPECT_TRUE(std::isfinite(shown)) << offset;
            EXPECT_GE(shown, 0.0f) << offset;
            EXPECT_LE(shown, m_Scroll->GetMaxScroll()) << offset;
            EXPECT_TRUE(std::isfinite(m_Layer->GetOffset().y)) << offset;
        }
        m_Scroll->ScrollTo(b2Vec2(0.0f, 500.0f), 0.0f);
        EXPECT_TRUE(std::isfinite(m_Scroll->GetScrollOffset()));
        // Drawing must also cope with a window of no length.
        m_Rig->Draw();
    }
}

// A window given upside down is read the right way round, with one warning:
// the list shows in it (a block at content y 950 drawn at screen y
// blockY), and edges near the float range's ends leave nothing infinite or
// not a number behind, even when a drag pulls past the ends.
TEST_F(UiVerticalScrollLayerTest, AWindowGivenUpsideDownIsReadTheRightWayRoundWithOneWarning)
{
    const struct
    {
        const char* what;
        DB::Properties window;
        const char* key;
        int blockY; // 0: not drawn where it can be seen
    } cases[] = {
        {"y edges swapped", Window({{"screenYMin", "300"}, {"screenYMax", "100"}}), "screenYMin", 250},
        {"x edges swapped", Window({{"screenXMin", "300"}, {"screenXMax", "100"}}), "screenXMin", 250},
        {"y edges at the float range's ends: the whole view", Window({{"screenYMin", "3e38"}, {"screenYMax", "-3e38"}}),
         "screenYMin", 350},
        {"x edges at the float range's ends, scrolling along x",
         Window({{"screenXMin", "3e38"}, {"screenXMax", "-3e38"}, {"horizontal", "1"}}), "screenXMin", 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        NewRig();
        FenmoorTest::LogCapture log;
        ButtonMenu menu;
        menu.AddButton(Top, MenuSketch::MainLayer, 200.0f, 950.0f, 20.0f, 20.0f, {});
        // Each case starts a new rig with a block at content y 950, capturing the log from before
        // the start.
        Start(c.window, menu);
        EXPECT_GT(m_Scroll->GetViewExtent(), 0.0f);
        int warnings = 0;
        for (const ZLog::LogEntry& entry : log.entries)
            warnings += entry.message.find("behaviour record 30 gives \"" + std::string(c.key) + "\"") !=
                                std::string::npos
                            ? 1
                            : 0;
        EXPECT_EQ(warnings, 1);
        // At the start, below it and far past the end, the displayed offset and both layer offsets
        // must stay finite and the frame must draw.
        for (const float offset : {0.0f, -50.0f, 5000.0f})
        {
            SCOPED_TRACE(offset);
            m_Scroll->SetScrollOffset(offset);
            m_Rig->Frames(1);
            EXPECT_TRUE(std::isfinite(m_Scroll->GetDisplayedOffset()));
            EXPECT_TRUE(std::isfinite(m_Layer->GetOffset().x));
            EXPECT_TRUE(std::isfinite(m_Layer->GetOffset().y));
            m_Rig->Draw();
        }
        m_Scroll->SetScrollOffset(0.0f);
        // A second of frames lets any stretch spring back before the block is looked for.
        m_Rig->Frames(60);
        m_Rig->Draw();
        if (c.blockY != 0)
        {
            // Red 200 marks the block's pixels, where the empty screen reads 0.
            EXPECT_EQ(m_Rig->Pixel(200, c.blockY).r, 200) << "the block shows in the window";
        }
    }
}

TEST_F(UiVerticalScrollLayerTest, PausingOrABusyManagerResetsTheOffsetUnlessToldNotTo)
{
    for (const bool reset : {true, false})
    {
        SCOPED_TRACE(reset);
        NewRig();
        Start(Window({{"resetOnPause", reset ? "1" : "0"}}));
        // Content 500 gives offset 400 at once; the next frame moves the layer to -700 + 400 =
        // -300.
        m_Scroll->ScrollTo(b2Vec2(0.0f, 500.0f), 0.0f);
        m_Rig->Frames(1);
        m_Layer->SetPaused(true);
        m_Rig->Frames(1);
        // Pausing resets the offset only when resetOnPause is 1, and it leaves the layer where it
        // is.
        EXPECT_EQ(m_Scroll->GetScrollOffset(), reset ? 0.0f : 400.0f);
        EXPECT_FLOAT_EQ(m_Layer->GetOffset().y, -300.0f) << "the layer is left where it was";
        m_Layer->SetPaused(false);
        m_Rig->Frames(1);
        // Once unpaused, the layer follows the offset again: -700 after a reset, or still -300.
        EXPECT_FLOAT_EQ(m_Layer->GetOffset().y, reset ? -700.0f : -300.0f);
    }
    // A hidden layer always goes back to the start.
    m_Scroll->ScrollTo(b2Vec2(0.0f, 500.0f), 0.0f);
    m_Layer->SetVisible(false);
    m_Rig->Frames(1);
    EXPECT_EQ(m_Scroll->GetScrollOffset(), 0.0f);
    EXPECT_FLOAT_EQ(m_Layer->GetOffset().y, -700.0f);
}

TEST_F(UiVerticalScrollLayerTest, AButtonIsHitOnlyInsideTheWindowAndAFocusMoveScrollsToIt)
{
    ButtonMenu menu;
    // Top straddles the window's top edge at screen y 300; Deep lies at
    // content 500, out of view below.
    menu.AddRecordedButton(Top, MenuSketch::MainLayer, 200.0f, 1000.0f, 100.0f, 40.0f);
    menu.AddRecordedButton(Deep, MenuSketch::MainLayer, 200.0f, 500.0f, 100.0f, 40.0f);
    // Input scrolling is off here, so only the focus move below changes the offset.
    Start(Window({{"scrollFromInput", "0"}}), menu);
    EXPECT_EQ(m_Rig->Button(Top)->GetScrollLayer(), m_Scroll);
    const b2AABB rect = m_Rig->Button(Top)->GetTouchRect();
    EXPECT_FLOAT_EQ(rect.upperBound.y, 300.0f) << "clipped to the window";
    EXPECT_FLOAT_EQ(rect.lowerBound.y, 272.0f);
    const b2AABB deep = m_Rig->Button(Deep)->GetTouchRect();
    // A lower bound above the upper one marks an empty rect, so Deep cannot be touched.
    EXPECT_GT(deep.lowerBound.y, deep.upperBound.y) << "out of the window: empty";

    // y 310 is on Top's body but above the window, so it is not hit; 290 is inside the window and
    // is.
    m_Rig->Click(1, 200.0f, 310.0f);
    EXPECT_TRUE(m_Rig->Presses().presses.empty()) << "above the window";
    m_Rig->Click(1, 200.0f, 290.0f);
    // The press at 290 records one press for Top.
    EXPECT_EQ(m_Rig->Presses().Masks(Top), std::vector<int>{0x2});

    m_Rig->App().App().SetKeyboardActive(true);
    m_Rig->Helper()->SetFocus(m_Rig->Object(Top));
    m_Rig->Frames(1);
    ASSERT_EQ(m_Rig->Button(Top)->GetFocusDown(), m_Rig->Object(Deep));
    // Down moves focus from Top to Deep, which scrolls the layer.
    m_Rig->Tap(ZEngine::Keys::Down);
    EXPECT_EQ(m_Rig->Helper()->GetFocus(), m_Rig->Object(Deep));
    m_Rig->Frames(6);
    // Centring content 500 needs offset 400, as in the animated scroll test; six frames let the
    // scroll finish.
    EXPECT_FLOAT_EQ(m_Scroll->GetScrollOffset(), 400.0f) << "Deep centred";
    // Deep's position lands on the window's centre, screen y 200.
    EXPECT_FLOAT_EQ(m_Layer->WorldToScreen(m_Rig->Object(Deep)->GetPosition()).y, 200.0f);
}

TEST_F(UiVerticalScrollLayerTest, TheBarShowsOneSecondAfterADragStartsAndIsGoneAfterThree)
{
    // A white bar, so it reads clearly against the black screen.
    Start(Window({{"scrollBarColour", "rgba(255,255,255,255)"}}));
    // Shown from set-up on, the bar has faded out 2.5 s later.
    m_Rig->Frames(150);
    m_Rig->Draw();
    EXPECT_EQ(m_Rig->Pixel(295, 280).r, 0);
    m_Rig->PressAt(1, 200.0f, 150.0f);
    m_Rig->Frames(1);
    EXPECT_EQ(m_Scroll->GetBarTimer(), -0.1f) << "a fresh fade-in";
    // One second into the drag the bar is drawn.
    m_Rig->Frames(60);
    m_Rig->Draw();
    // The bar: 10 wide at the window's right edge (x 290 to 300), 40 long
    // from its top (screen y 261 to 300); half-transparent white on black.
    const auto bar = m_Rig->Pixel(295, 280);
    EXPECT_GT(bar.r, 90) << int(bar.g) << " " << int(bar.b) << " " << int(bar.a);
    EXPECT_LT(bar.r, 170) << int(bar.g) << " " << int(bar.b) << " " << int(bar.a);
    EXPECT_EQ(m_Rig->Pixel(295, 240).r, 0) << "below the bar";
    EXPECT_EQ(m_Rig->Pixel(305, 280).r, 0) << "right of the window";
    m_Rig->ReleaseAt(1, 200.0f, 150.0f);
    // Two more seconds bring the total to three since the press, and the bar is gone.
    m_Rig->Frames(120);
    m_Rig->Draw();
    EXPECT_EQ(m_Rig->Pixel(295, 280).r, 0) << "gone after 3 s";
}

TEST_F(UiVerticalScrollLayerTest, ContentOutsideTheWindowIsNotDrawn)
{
    ButtonMenu menu;
    // A 100 x 100 block across the window's top edge: screen (150, 250) -
    // (250, 350) at offset 0; and the same after a scroll of 40.
    menu.AddButton(Top, MenuSketch::MainLayer, 200.0f, 1000.0f, 100.0f, 100.0f, {});
    // The bar is turned off so that it cannot colour the pixels checked.
    Start(Window({{"showScrollBar", "0"}}), menu);
    for (const float offset : {0.0f, 40.0f})
    {
        SCOPED_TRACE(offset);
        // Centring content 900 - offset gives exactly that offset, which the near-assert confirms.
        m_Scroll->ScrollTo(b2Vec2(0.0f, 900.0f - offset), 0.0f);
        ASSERT_NEAR(m_Scroll->GetScrollOffset(), offset, 1e-3f);
        m_Rig->Frames(1);
        m_Rig->Draw();
        // At offset 0 the block spans screen 250 to 350; scrolling by 40 raises its bottom to 290,
        // while its top stays clipped at the window's edge, 300.
        const int blockBottom = static_cast<int>(250.0f + offset);
        EXPECT_EQ(m_Rig->Pixel(200, blockBottom + 5).r, 200) << "inside the window";
        EXPECT_EQ(m_Rig->Pixel(200, 305).r, 0) << "above the window";
        EXPECT_EQ(m_Rig->Pixel(200, blockBottom - 5).r, 0) << "below the block";
    }
}

TEST_F(UiVerticalScrollLayerTest, ATouchpadDragScrollsByHalfTheWindowPerPadUnitOnlyWhenInputMayScroll)
{
    for (const bool fromInput : {true, false})
    {
        SCOPED_TRACE(fromInput);
        NewRig();
        Start(Window({{"scrollFromInput", fromInput ? "1" : "0"}}));
        // Touch coordinates are in pad units; the threshold and the scale differ from the
        // pointer's.
        m_Rig->TouchBegin(1, 0.0f, 0.0f);
        m_Rig->Frames(1);
        EXPECT_EQ(m_Scroll->IsDragging(), fromInput);
        m_Rig->TouchMove(1, 0.0f, 0.25f);
        m_Rig->Frames(1);
        // 0.25 less the 0.05 threshold, times half the 200-unit window.
        EXPECT_NEAR(m_Scroll->GetScrollOffset(), fromInput ? 20.0f : 0.0f, 1e-3f);
        m_Rig->TouchEnd(1, 0.0f, 0.25f);
        m_Rig->Frames(1);
        // The end of the touch stops any drag in both cases.
        EXPECT_FALSE(m_Scroll->IsDragging());
    }
}
