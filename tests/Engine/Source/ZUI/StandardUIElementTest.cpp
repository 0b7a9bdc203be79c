/*
 * Checks StandardUIElement and StandardUIWidget: the content rectangle each sizing mode gives, hit
 * tests, and the pointer rules for press, release, click, cancel and hover. Recorder logs every
 * hook into a Log, and its claimPress and claimHover decide whether those hooks take the event.
 * The sizing cases show that a preferred or fixed size includes padding: the content box is that
 * size minus twice the padding, then aligned inside the padded grant. A widget desires its content
 * size plus padding, is hit only inside its content box, and takes presses only while it has a
 * click action.
 */
#include "ZUITestSupport.h"

#include "ZUI/LinearUIContainer.h"
#include "ZUI/StandardUIElement.h"
#include "ZUI/StandardUIWidget.h"

#include <gtest/gtest.h>

#include <memory>

using namespace ZUI;
using ZUITest::Events;
using ZUITest::Log;
using ZUITest::Recorder;

namespace
{
    // A widget with a content size, drawing nothing.
    class Widget : public StandardUIWidget
    {
    public:
        // Empty Update and Render leave only the base class's sizing, hit testing and click
        // handling under test.
        void Update(const ZUtil::TimeStep&) override {}
        void Render(ZRenderer::IRenderer*) override {}
    };

    void Place(StandardUIElement& element, float x, float y, float w, float h)
    {
        element.SetX(x);
        element.SetY(y);
        element.SetWidth(w);
        element.SetHeight(h);
    }

    // One sizing case: the mode and padding, the grant from Place, the preferred and fixed sizes
    // given to ComputeContentRect, and the expected box as width, height, x, y.
    struct RectCase
    {
        const char* what;
        int mode;
        float padding;
        float alignX, alignY;
        float assignedW, assignedH;
        float preferredW, preferredH;
        float fixedW, fixedH;
        ContentRect expected;
    };

    // The element is placed at (10, 20).
    const RectCase RectCases[] = {
        {"fill takes everything granted", SizingMode::Fill, 2, 0, 0, 100, 50, 30, 10, 0, 0, {96, 46, 12, 22}},
        {"fixed ignores the grant", SizingMode::Fixed, 1, 0, 0, 100, 50, 30, 10, 40, 20, {38, 18, 11, 21}},
        {"fixed size 0 with padding 2 is -4 x -4", SizingMode::Fixed, 2, 0, 0, 100, 50, 30, 10, 0, 0, {-4, -4, 12, 22}},
        {"fit keeps the preferred size", SizingMode::Fit, 0, 0, 0, 100, 50, 30, 10, 0, 0, {30, 10, 10, 20}},
        {"fit never above the grant", SizingMode::Fit, 0, 0, 0, 20, 5, 30, 10, 0, 0, {20, 5, 10, 20}},
        {"fit up to the fixed size when it is larger", SizingMode::Fit, 0, 0, 0, 20, 5, 30, 10, 25, 8, {25, 8, 10, 20}},
        {"fit never above the preferred size", SizingMode::Fit, 0, 0, 0, 20, 5, 30, 10, 100, 100, {30, 10, 10, 20}},
        {"alignment places the smaller box", SizingMode::Fit, 2, 1, 0.5f, 100, 50, 30, 10, 0, 0, {26, 6, 82, 42}},
    };

    // Desires 0 × 0, so the box depends only on the arguments given to ComputeContentRect.
    class Plain : public StandardUIElement
    {
    public:
        void Update(const ZUtil::TimeStep&) override {}
        void Render(ZRenderer::IRenderer*) override {}
        void GetDesiredSize(float& w, float& h) const override { w = h = 0; }
    };
}

TEST(StandardUIElementTest, ContentRectFollowsTheSizingMode)
{
    for (const RectCase& c : RectCases)
    {
        SCOPED_TRACE(c.what);
        Plain element;
        element.SetSizingMode(c.mode);
        element.SetPadding(c.padding);
        element.SetAlignX(c.alignX);
        element.SetAlignY(c.alignY);
        Place(element, 10, 20, c.assignedW, c.assignedH);
        // Fill takes the whole grant: 100 - 4 by 50 - 4 at (12, 22). Fixed 40 × 20 with padding 1
        // gives 38 × 18. In the Fit cases the outer size is min(preferred, max(grant, fixed)), for
        // example min(30, max(20, 25)) = 25. In the alignment case, 30 × 10 minus padding gives 26
        // × 6, placed at 12 + (96 - 26) × 1 = 82 and 22 + (46 - 6) × 0.5 = 42.
        const ContentRect r = element.ComputeContentRect(c.preferredW, c.preferredH, c.fixedW, c.fixedH);
        EXPECT_FLOAT_EQ(r.width, c.expected.width);
        EXPECT_FLOAT_EQ(r.height, c.expected.height);
        EXPECT_FLOAT_EQ(r.x, c.expected.x);
        EXPECT_FLOAT_EQ(r.y, c.expected.y);
    }
}

TEST(StandardUIElementTest, HitTestIsStrictOnAllFourSides)
{
    Log log;
    Recorder element("e", log, 0, 0);
    Place(element, 10, 20, 30, 40); // fill: content (10, 20) to (40, 60)
    EXPECT_TRUE(element.HitTest(11, 21));
    EXPECT_TRUE(element.HitTest(39.9f, 59.9f));
    // Each point lies on an edge of the content box, one of them on its corner, and all of them
    // miss.
    for (auto [x, y] : {std::pair{10.0f, 30.0f}, {40.0f, 30.0f}, {20.0f, 20.0f}, {20.0f, 60.0f}, {10.0f, 20.0f}})
        EXPECT_FALSE(element.HitTest(x, y)) << x << ", " << y;
}

TEST(StandardUIElementTest, AFixedElementOfSizeZeroIsNeverHit)
{
    Log log;
    Recorder element("e", log, 50, 50);
    element.SetSizingMode(SizingMode::Fixed);
    element.SetPadding(2);
    // No fixed size is set, so with padding 2 the content box is -4 × -4, which contains no point
    // even inside the 100 × 100 grant.
    Place(element, 0, 0, 100, 100);
    element.claimPress = true;
    for (float x = -5; x <= 105; x += 0.5f)
        for (float y : {-1.0f, 0.0f, 1.0f, 2.0f, 3.0f, 50.0f})
            ASSERT_FALSE(element.HitTest(x, y)) << x << ", " << y;
    bool handled = false;
    element.OnPointerDown(1, 1, handled);
    // With no hit, the element claims nothing even though claimPress is set.
    EXPECT_FALSE(handled);
    EXPECT_TRUE(Events(log, "press").empty());
}

TEST(StandardUIElementTest, PressReleaseAndClick)
{
    Log log;
    Recorder element("e", log);
    Place(element, 0, 0, 100, 100);
    element.claimPress = true;
    // Drops the setter entries that Place wrote, so the log holds only pointer events.
    log.clear();

    // Released over the element: release, then click; the handled flag is
    // only set by the press.
    bool handled = false;
    element.OnPointerDown(50, 50, handled);
    EXPECT_TRUE(handled);
    EXPECT_TRUE(element.IsPressed());
    handled = false;
    element.OnPointerUp(50, 50, handled);
    EXPECT_FALSE(handled);
    EXPECT_FALSE(element.IsPressed());
    EXPECT_EQ(log, (Log{"e.down", "e.press", "e.up", "e.release", "e.click"}));

    // Released outside: release but no click.
    log.clear();
    // Each assignment resets handled to false and passes the variable itself into the call.
    element.OnPointerDown(50, 50, handled = false);
    element.OnPointerUp(150, 50, handled = false);
    EXPECT_EQ(log, (Log{"e.down", "e.press", "e.up", "e.release"}));

    // Cancelled: the cancel hook and nothing else; an up without a press
    // reaches no hook.
    log.clear();
    element.OnPointerDown(50, 50, handled = false);
    element.OnPointerCancel(50, 50, handled = false);
    EXPECT_FALSE(handled);
    // The press already ended with the cancel, so this up writes only "e.up".
    element.OnPointerUp(50, 50, handled);
    EXPECT_EQ(log, (Log{"e.down", "e.press", "e.cancel", "e.pressCancel", "e.up"}));
}

TEST(StandardUIElementTest, PressesAreTakenOnlyByAHookThatClaimsThem)
{
    Log log;
    Recorder element("e", log);
    Place(element, 0, 0, 100, 100);

    bool handled = false;
    element.OnPointerDown(50, 50, handled);
    EXPECT_FALSE(handled);
    EXPECT_FALSE(element.IsPressed());
    element.OnPointerUp(50, 50, handled);
    EXPECT_TRUE(Events(log, "release").empty());

    // An event another element took is not looked at.
    element.claimPress = true;
    log.clear();
    // handled already true means an earlier element took the press, so this element skips it
    // entirely.
    handled = true;
    element.OnPointerDown(50, 50, handled);
    EXPECT_FALSE(element.IsPressed());
    EXPECT_TRUE(Events(log, "press").empty());
}

TEST(StandardUIElementTest, HoverFollowsTheHeldPointerWhileTheHookClaimsIt)
{
    Log log;
    Recorder element("e", log);
    Place(element, 0, 0, 100, 100);

    // A hook that does not claim: asked on every move over the element.
    bool handled = false;
    element.OnPointerMove(50, 50, handled);
    element.OnPointerMove(60, 50, handled);
    EXPECT_FALSE(handled);
    // A hook that does not claim never makes the element hovered, so hoverEnter is asked again on
    // each move.
    EXPECT_EQ(Events(log, "hoverEnter").size(), 2u);

    element.claimHover = true;
    log.clear();
    element.OnPointerMove(50, 50, handled = false);
    EXPECT_TRUE(handled);
    EXPECT_TRUE(element.IsHovered());
    // The hover is already held, so this move is claimed without asking hoverEnter again.
    element.OnPointerMove(55, 50, handled = false); // still over it: claimed, no hook
    EXPECT_TRUE(handled);
    element.OnPointerMove(150, 50, handled = false); // off it
    EXPECT_FALSE(handled);
    EXPECT_FALSE(element.IsHovered());
    EXPECT_EQ(log, (Log{"e.move", "e.hoverEnter", "e.move", "e.move", "e.hoverLeave"}));

    // Taken by an element before it: the hover ends.
    element.OnPointerMove(50, 50, handled = false);
    log.clear();
    // A move already handled by an earlier element ends this element's hover with hoverLeave.
    element.OnPointerMove(50, 50, handled = true);
    EXPECT_EQ(log, (Log{"e.move", "e.hoverLeave"}));
    EXPECT_FALSE(element.IsHovered());
}

TEST(StandardUIWidgetTest, DesiresItsContentAndHitsByItsContentBox)
{
    Widget widget;
    widget.SetContentSize(30, 10);
    widget.SetPadding(2);
    float w = 0, h = 0;
    widget.GetDesiredSize(w, h);
    // Content 30 × 10 plus padding 2 on each side.
    EXPECT_FLOAT_EQ(w, 34);
    EXPECT_FLOAT_EQ(h, 14);

    // Fit: the content size, not the whole grant, is hit.
    widget.SetSizingMode(SizingMode::Fit);
    Place(widget, 0, 0, 100, 100);
    // In Fit mode the hit box is the 30 × 10 content inside the padding, so x 40 and y 13 fall
    // outside it.
    EXPECT_TRUE(widget.HitTest(20, 5));
    EXPECT_FALSE(widget.HitTest(40, 5));
    EXPECT_FALSE(widget.HitTest(20, 13));
    // Fixed: the fixed size.
    widget.SetSizingMode(SizingMode::Fixed);
    widget.SetFixedSize(60, 20);
    // Fixed 60 × 20 minus padding leaves 56 × 16, so the box ends before x 60.
    EXPECT_TRUE(widget.HitTest(50, 15));
    EXPECT_FALSE(widget.HitTest(60, 15));
}

TEST(StandardUIWidgetTest, WithoutAnActionPressesAndHoversPassOn)
{
    Log log;
    auto row = std::make_shared<LinearUIContainer>();
    auto widget = std::make_shared<Widget>();
    auto behind = std::make_shared<Recorder>("behind", log, 50, 50);
    behind->claimPress = true;
    behind->claimHover = true;
    row->GetChildren() = {widget, behind};
    Place(*widget, 0, 0, 100, 100);
    Place(*behind, 0, 0, 100, 100);

    bool handled = false;
    // The row is never updated, so the hand-placed overlapping bounds stay. The widget has no
    // action and lets the press pass, so behind, next in delivery order, takes it.
    row->OnPointerDown(50, 50, handled);
    EXPECT_FALSE(widget->IsPressed());
    EXPECT_TRUE(behind->IsPressed());
    row->OnPointerMove(50, 50, handled = false);
    EXPECT_TRUE(behind->IsHovered());
    row->OnPointerUp(50, 50, handled = false);

    // With an action the widget takes the press (and runs the action on
    // release), but never the hover.
    int clicks = 0;
    widget->SetOnClick([&] { ++clicks; });
    // With an action set, the widget takes the press first and behind is left unpressed.
    row->OnPointerDown(50, 50, handled = false);
    EXPECT_TRUE(widget->IsPressed());
    EXPECT_FALSE(behind->IsPressed());
    row->OnPointerMove(50, 50, handled = false);
    EXPECT_FALSE(widget->IsHovered());
    // The widget never claims a hover, even with an action, so the move still reaches behind.
    EXPECT_TRUE(behind->IsHovered());
    row->OnPointerUp(50, 50, handled = false);
    EXPECT_EQ(clicks, 1);
    // Running the action does not clear it.
    EXPECT_TRUE(static_cast<bool>(widget->GetOnClick()));
}

TEST(StandardUIWidgetTest, AnActionMayClearItself)
{
    Widget widget;
    Place(widget, 0, 0, 10, 10);
    int clicks = 0;
    widget.SetOnClick([&] {
        // Clearing the action from inside its own call must not stop the call; it still counts
        // once.
        widget.SetOnClick(nullptr);
        ++clicks;
    });
    bool handled = false;
    widget.OnPointerDown(5, 5, handled);
    widget.OnPointerUp(5, 5, handled);
    EXPECT_EQ(clicks, 1);
    // With no action left, OnClick reports false.
    EXPECT_FALSE(widget.OnClick(5, 5));
}
