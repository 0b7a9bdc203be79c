/*
 * Checks how LinearUIContainer, UIStack and UITable measure their children, lay them out, and pass
 * pointer events to them. Recorder children from ZUITestSupport write each setter call, update,
 * render and pointer hook into a shared Log, and the tests compare the entries picked out by
 * Events(log, kind). Layout needs a set order: Place gives a container its bounds, then Update
 * places and updates each child. Null child slots are skipped in measuring, layout, rendering and
 * delivery. One test also checks that a click handler may drop the whole tree while the tree is
 * still delivering that event.
 */
#include "ZUITestSupport.h"

#include "ZUI/LinearUIContainer.h"
#include "ZUI/UIStack.h"
#include "ZUI/UITable.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

using namespace ZUI;
using ZUITest::Events;
using ZUITest::Frame;
using ZUITest::Log;
using ZUITest::Recorder;

namespace
{
    // Only sets the bounds; children move only on the next Update.
    void Place(UIElement& element, float x, float y, float w, float h)
    {
        element.SetX(x);
        element.SetY(y);
        element.SetWidth(w);
        element.SetHeight(h);
    }

    // The Recorder desires w × h and writes its events under name into log.
    std::shared_ptr<Recorder> Child(const std::string& name, Log& log, float w, float h)
    {
        return std::make_shared<Recorder>(name, log, w, h);
    }

    // The column of the 10 / 20 / 30 case: spacing 5, padding 2.
    std::shared_ptr<LinearUIContainer> Column(Log& log)
    {
        // Desired height is 2 × 2 + (10 + 20 + 30) + 2 × 5 = 74, since spacing falls only between
        // the three children; desired width is 2 × 2 plus the widest child, 40, giving 44.
        auto column = std::make_shared<LinearUIContainer>();
        column->SetOrientation(LinearUIContainer::Vertical);
        column->SetSpacing(5);
        column->SetPadding(2);
        column->GetChildren() = {Child("a", log, 40, 10), Child("b", log, 15, 20), Child("c", log, 25, 30)};
        return column;
    }

    const Recorder& At(const std::vector<std::shared_ptr<UIElement>>& children, size_t i)
    {
        // Slot i must hold a Recorder; a null slot or another element type cannot be read this
        // way.
        return static_cast<const Recorder&>(*children[i]);
    }
}

TEST(LinearUIContainerTest, AColumnSharesWhatItGetsBeyondItsDesiredHeightAndPutsTheFirstChildOnTop)
{
    Log log;
    auto column = Column(log);
    float w = 0, h = 0;
    column->GetDesiredSize(w, h);
    EXPECT_FLOAT_EQ(w, 44);                // 2 x 2 + the widest child
    EXPECT_FLOAT_EQ(h, 2 * 2 + 60 + 2 * 5); // 74

    Place(*column, 100, 200, 60, 84);
    column->Update(Frame());
    const auto& children = column->GetChildren();
    // The column gets 84 against a desired 74, and the 10 extra is split equally over three
    // children, 10 / 3 each.
    const float grow = 10.0f / 3.0f;
    // Bottom up: c on the padding, then b, then a on top.
    EXPECT_FLOAT_EQ(At(children, 2).GetY(), 202);
    EXPECT_FLOAT_EQ(At(children, 2).GetHeight(), 30 + grow);
    EXPECT_FLOAT_EQ(At(children, 1).GetY(), 202 + 30 + grow + 5);
    EXPECT_FLOAT_EQ(At(children, 1).GetHeight(), 20 + grow);
    // a starts above c and b plus two spacings: 202 + 30 + 20 + 2 × grow + 2 × 5.
    EXPECT_FLOAT_EQ(At(children, 0).GetY(), 202 + 50 + 2 * grow + 10);
    EXPECT_FLOAT_EQ(At(children, 0).GetHeight(), 10 + grow);
    // a's top is 282 = 200 + 84 - 2, so the children fill the content box exactly.
    EXPECT_FLOAT_EQ(At(children, 0).GetY() + At(children, 0).GetHeight(), 200 + 84 - 2);
    for (size_t i = 0; i < 3; ++i)
    {
        // Every child is stretched across the column: x is 100 + 2 and width is 60 - 2 × 2.
        EXPECT_FLOAT_EQ(At(children, i).GetX(), 102);
        EXPECT_FLOAT_EQ(At(children, i).GetWidth(), 56);
    }
    // Each child is measured, placed, then updated, last child first.
    EXPECT_EQ(Events(log, "update"), (Log{"c.update", "b.update", "a.update"}));
    // c's four setters come before c's update and before anything of b's, so each child is
    // finished before the next is touched.
    EXPECT_EQ(Log(log.begin(), log.begin() + 5), (Log{"c.x", "c.y", "c.w", "c.h", "c.update"}));

    // Less than desired shrinks every child equally.
    Place(*column, 0, 0, 60, 71);
    column->Update(Frame());
    EXPECT_FLOAT_EQ(At(children, 0).GetHeight(), 9);
    EXPECT_FLOAT_EQ(At(children, 2).GetHeight(), 29);
}

TEST(LinearUIContainerTest, ARowPlacesItsChildrenLeftToRight)
{
    Log log;
    LinearUIContainer row;
    row.SetSpacing(4);
    row.SetPadding(1);
    row.GetChildren() = {Child("a", log, 10, 5), Child("b", log, 20, 8)};
    float w = 0, h = 0;
    row.GetDesiredSize(w, h);
    // Width is padding 1 on each side plus 10 + 20 plus one spacing of 4, giving 36; height is
    // padding plus the taller child, 8.
    EXPECT_FLOAT_EQ(w, 2 + 30 + 4);
    EXPECT_FLOAT_EQ(h, 2 + 8);
    // 46 wide against 36 desired leaves 10, split 5 to each child: 15 and 25. b starts at 11 + 15
    // + 4, and both children get height 20 - 2 from y 11.
    Place(row, 10, 10, 46, 20);
    row.Update(Frame());
    const auto& children = row.GetChildren();
    EXPECT_FLOAT_EQ(At(children, 0).GetX(), 11);
    EXPECT_FLOAT_EQ(At(children, 0).GetWidth(), 15);
    EXPECT_FLOAT_EQ(At(children, 1).GetX(), 11 + 15 + 4);
    EXPECT_FLOAT_EQ(At(children, 1).GetWidth(), 25);
    EXPECT_FLOAT_EQ(At(children, 1).GetY(), 11);
    EXPECT_FLOAT_EQ(At(children, 1).GetHeight(), 18);
    EXPECT_EQ(Events(log, "update"), (Log{"a.update", "b.update"}));
}

TEST(LinearUIContainerTest, EmptyContainersDesireTheirPaddingAndLayOutNothing)
{
    Log log;
    LinearUIContainer column;
    column.SetOrientation(LinearUIContainer::Vertical);
    column.SetPadding(3);
    column.SetSpacing(7);
    UIStack stack;
    stack.SetPadding(3);
    for (StandardUIElement* element : {static_cast<StandardUIElement*>(&column), static_cast<StandardUIElement*>(&stack)})
    {
        float w = 0, h = 0;
        element->GetDesiredSize(w, h);
        // Padding 3 on both sides gives 6; with no children the spacing of 7 adds nothing.
        EXPECT_FLOAT_EQ(w, 6);
        EXPECT_FLOAT_EQ(h, 6);
        Place(*element, 0, 0, 100, 100);
        // Update and Render with no children, and a null renderer, must simply do nothing.
        element->Update(Frame());
        element->Render(nullptr);
    }
}

TEST(LinearUIContainerTest, EmptySlotsAreSkipped)
{
    // A column with empty slots is measured, placed and delivered as if
    // they were not there.
    Log log;
    auto column = Column(log);
    // Null slots go between a and b and at the end; the desired height stays 74, so no extra
    // spacing is counted for them.
    column->GetChildren().insert(column->GetChildren().begin() + 1, nullptr);
    column->GetChildren().push_back(nullptr);
    float w = 0, h = 0;
    column->GetDesiredSize(w, h);
    EXPECT_FLOAT_EQ(h, 74);
    Place(*column, 0, 0, 60, 84);
    column->Update(Frame());
    column->Render(nullptr);
    bool handled = false;
    // Delivering to the null slots must skip them rather than dereference them.
    column->OnPointerDown(10, 10, handled);
    column->OnPointerMove(10, 10, handled);
    column->OnPointerUp(10, 10, handled);
    column->OnScroll(1, handled);
    // Slot 0 is still a, and it gets the same 10 / 3 share as without the nulls.
    EXPECT_FLOAT_EQ(At(column->GetChildren(), 0).GetHeight(), 10 + 10.0f / 3.0f);
    EXPECT_EQ(Events(log, "render"), (Log{"a.render", "b.render", "c.render"}));
}

TEST(ContainerDeliveryTest, OrderAndCancelPerContainer)
{
    struct Case
    {
        const char* what;
        std::function<std::shared_ptr<StandardUIElement>(Log&)> make;
        Log downs;
        bool cancelReachesChildren;
    };
    // In these setups, linear and table deliver first to last (the table row by row), while the
    // stack starts from the last child and skips its null slot. Only the table passes cancel on to
    // its children here.
    const Case cases[] = {
        {"linear: first to last",
         [](Log& log) {
             auto c = std::make_shared<LinearUIContainer>();
             c->GetChildren() = {Child("a", log, 1, 1), Child("b", log, 1, 1)};
             return c;
         },
         {"a.down", "b.down"}, false},
        {"stack: topmost (last) first",
         [](Log& log) {
             auto s = std::make_shared<UIStack>();
             s->GetChildren() = {Child("a", log, 1, 1), nullptr, Child("b", log, 1, 1)};
             return s;
         },
         {"b.down", "a.down"}, false},
        {"table: row by row, first to last",
         [](Log& log) {
             auto t = std::make_shared<UITable>(2, 2);
             t->GetCell(0, 0) = Child("a", log, 1, 1);
             t->GetCell(1, 1) = Child("b", log, 1, 1);
             return t;
         },
         {"a.down", "b.down"}, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Log log;
        // The containers are never placed or updated, yet down, up, move and scroll still reach
        // both children in every case.
        auto container = c.make(log);
        bool handled = false;
        container->OnPointerDown(0, 0, handled);
        EXPECT_EQ(Events(log, "down"), c.downs);
        container->OnPointerCancel(0, 0, handled);
        EXPECT_EQ(Events(log, "cancel").size(), c.cancelReachesChildren ? 2u : 0u);
        container->OnPointerUp(0, 0, handled);
        container->OnPointerMove(0, 0, handled);
        container->OnScroll(1, handled);
        EXPECT_EQ(Events(log, "up").size(), 2u);
        EXPECT_EQ(Events(log, "move").size(), 2u);
        EXPECT_EQ(Events(log, "scroll").size(), 2u);
    }
}

TEST(ContainerDeliveryTest, TheFirstChildInDeliveryOrderThatClaimsAPressTakesIt)
{
    Log log;
    UIStack stack;
    auto under = Child("under", log, 10, 10);
    auto over = Child("over", log, 10, 10);
    // Both children claim. The stack asks over, its last child, first, and over sets handled, so
    // under sees the press already taken and stays unpressed.
    under->claimPress = over->claimPress = true;
    stack.GetChildren() = {under, over};
    Place(stack, 0, 0, 10, 10);
    stack.Update(Frame());
    bool handled = false;
    stack.OnPointerDown(5, 5, handled);
    EXPECT_TRUE(handled);
    EXPECT_TRUE(over->IsPressed());
    EXPECT_FALSE(under->IsPressed());
}

TEST(ContainerDeliveryTest, AClickThatReleasesTheTreeIsSafe)
{
    // The action empties every container on the way and drops the caller's
    // only reference to the root: each container holds the child it calls.
    Log log;
    auto root = std::make_shared<UIStack>();
    auto column = std::make_shared<LinearUIContainer>();
    column->SetOrientation(LinearUIContainer::Vertical);
    auto table = std::make_shared<UITable>(1, 1);
    auto button = Child("button", log, 10, 10);
    auto after = Child("after", log, 10, 10);
    button->claimPress = true;
    table->GetCell(0, 0) = button;
    column->GetChildren() = {table, after};
    root->GetChildren() = {column};
    Place(*root, 0, 0, 10, 20);
    root->Update(Frame());
    std::weak_ptr<Recorder> watch = button;
    // The action runs during the pointer-up and releases every owner of the tree's elements: the
    // table cell, the column's children and the root's children.
    button->onClick = [t = table.get(), c = column.get(), r = root.get()] {
        t->GetCell(0, 0) = nullptr;
        c->GetChildren().clear();
        r->GetChildren().clear();
    };
    // From here the button is owned only by the table cell, and after only by the column.
    button.reset();
    after.reset();
    bool handled = false;
    // The vertical column puts its first child, the table, on top, at y 10 to 20, so (5, 15) lands
    // on the button, which claims the press.
    root->OnPointerDown(5, 15, handled);
    ASSERT_TRUE(handled);
    // Once the test's own references are dropped, only the tree keeps the table and column alive.
    table.reset();
    column.reset();
    std::weak_ptr<UIStack> held = root;
    {
        // caller holds the last reference to root; when it leaves scope, the whole tree must be
        // freed.
        std::shared_ptr<UIStack> caller = std::move(root);
        handled = false;
        caller->OnPointerUp(5, 15, handled);
    }
    EXPECT_EQ(Events(log, "click"), (Log{"button.click"}));
    // Both weak pointers expire, so the action ran once and nothing of the tree was kept alive.
    EXPECT_TRUE(watch.expired());
    EXPECT_TRUE(held.expired());
}

TEST(UIStackTest, EveryChildGetsTheContentRectangle)
{
    Log log;
    UIStack stack;
    stack.SetPadding(2);
    stack.GetChildren() = {Child("a", log, 10, 30), nullptr, Child("b", log, 20, 5)};
    float w = 0, h = 0;
    stack.GetDesiredSize(w, h);
    // A stack desires the largest child plus padding: 20 + 4 wide and 30 + 4 high, not a sum.
    EXPECT_FLOAT_EQ(w, 24);
    EXPECT_FLOAT_EQ(h, 34);
    Place(stack, 5, 6, 50, 60);
    stack.Update(Frame());
    for (size_t i : {0u, 2u})
    {
        const auto& child = At(stack.GetChildren(), i);
        // Each non-null child gets the content box, which is (5 + 2, 6 + 2) sized 50 - 4 by 60 -
        // 4, whatever it desired.
        EXPECT_FLOAT_EQ(child.GetX(), 7);
        EXPECT_FLOAT_EQ(child.GetY(), 8);
        EXPECT_FLOAT_EQ(child.GetWidth(), 46);
        EXPECT_FLOAT_EQ(child.GetHeight(), 56);
    }
    stack.Render(nullptr);
    EXPECT_EQ(Events(log, "render"), (Log{"a.render", "b.render"}));
}

TEST(UITableTest, WeightsShareTheExtraSpace)
{
    // Column widths 10 and 30, row heights 20 and 5; spacing 2, padding 1.
    struct Case
    {
        const char* what;
        std::vector<float> rowWeights, columnWeights;
        // (x, y, w, h) of cells (0, 0) and (1, 1).
        ContentRect cell00, cell11;
    };
    // Each expected box lists width, height, x, y. Column 1 starts at 1 + width of column 0 + 2,
    // and row 1, at the bottom, starts at y 1. With weights 0 the rows fill from the bottom and
    // the 20 extra stays above row 0, so row 0 starts at 1 + 5 + 2 = 8. With weights, row 0 gets
    // 20 + 0.25 × 20 = 25 and row 1 gets 5 + 15 = 20; each column gets half of 60, giving 40 and
    // 60, and column 1 starts at 43.
    const Case cases[] = {
        {"weights 0: the desired size is kept", {0, 0}, {0, 0}, {10, 20, 1, 8}, {30, 5, 13, 1}},
        // Table 44 x 29 desired, given 104 x 49: 60 and 20 to share.
        {"weights summing to 1 share all", {0.25f, 0.75f}, {0.5f, 0.5f}, {40, 25, 1, 23}, {60, 20, 43, 1}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Log log;
        UITable table(2, 2);
        table.SetSpacing(2);
        table.SetPadding(1);
        table.GetRowWeights() = c.rowWeights;
        table.GetColumnWeights() = c.columnWeights;
        auto a = Child("a", log, 10, 20);
        auto b = Child("b", log, 30, 5);
        table.GetCell(0, 0) = a;
        table.GetCell(1, 1) = b;
        float w = 0, h = 0;
        table.GetDesiredSize(w, h);
        // The desired size is the same for both cases, since weights only share space beyond it.
        EXPECT_FLOAT_EQ(w, 2 + 10 + 30 + 2);
        EXPECT_FLOAT_EQ(h, 2 + 20 + 5 + 2);
        Place(table, 0, 0, 104, 49);
        table.Update(Frame());
        for (auto [cell, expected] : {std::pair{a, c.cell00}, std::pair{b, c.cell11}})
        {
            EXPECT_FLOAT_EQ(cell->GetWidth(), expected.width);
            EXPECT_FLOAT_EQ(cell->GetHeight(), expected.height);
            EXPECT_FLOAT_EQ(cell->GetX(), expected.x);
            EXPECT_FLOAT_EQ(cell->GetY(), expected.y);
        }
        // Row 0 is on top: its cell ends at the content's top when it gets
        // all its share.
        if (c.rowWeights[0] > 0)
        {
            // Row 0 starts at 1 + 20 + 2 = 23 and is 25 high, so it ends at 48, the top of the
            // 49-high content box.
            EXPECT_FLOAT_EQ(a->GetY() + a->GetHeight(), 48);
        }
    }
}

TEST(UITableTest, CellsOutsideTheGridAreRefused)
{
    UITable table(2, 3);
    // Cells are taken as (row, column), counted from 0, so a valid row is below 2 and a valid
    // column below 3.
    EXPECT_EQ(table.GetRowCount(), 2u);
    EXPECT_EQ(table.GetColumnCount(), 3u);
    EXPECT_NO_THROW(table.GetCell(1, 2));
    EXPECT_THROW(table.GetCell(2, 0), std::out_of_range);
    EXPECT_THROW(table.GetCell(0, 3), std::out_of_range);
}
