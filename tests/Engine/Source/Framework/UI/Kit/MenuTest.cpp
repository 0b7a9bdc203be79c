/*
 * Tests for the menu kit: a panel holding an optional heading, a scrolling list of buttons and
 * fixed entries, driven through a rig that runs application frames and feeds pointer and wheel
 * input. Most tests show the demonstration menu through ShowDemo and then give input, so the
 * menu's slide-in has finished first. Button state is read from the outline alpha, which is 1
 * while a button is held under the pointer and 0.5 otherwise. Clicks are read from demo.clicked.
 * Lifetimes are checked with weak pointers after the menu leaves the task list. The last test
 * starts a rig whose third argument is false and expects one logged font error and a menu that
 * still scrolls and clicks.
 */
#include "KitRig.h"
#include "LogCapture.h"

#include "Framework/UI/Kit/Menu.h"
#include "Framework/UI/Kit/Panel.h"
#include "Framework/UI/Kit/PanelBackground.h"
#include "Framework/UI/Kit/PanelButton.h"
#include "Framework/UI/Kit/PanelHeading.h"
#include "Framework/UI/Kit/PanelTextBlock.h"
#include "Framework/UI/Kit/UIOutline.h"
#include "ZEngine/Text/Font.h"
#include "ZEngine/Text/Label.h"
#include "ZEngine/Text/TextBlock.h"
#include "ZLog/LogLevel.h"
#include "ZUI/LinearUIContainer.h"
#include "ZUI/UILabel.h"
#include "ZUI/UIStack.h"
#include "ZUI/UITextBlock.h"
#include "ZUI/UIVerticalScrollContainer.h"

#include <gtest/gtest.h>

#include <memory>

using KitTest::KitRig;
using KitTest::Probe;

namespace
{
    // The rig and demo members used here are inherited from KitTest::MenuFixture; this fixture
    // adds the close counter and geometry helpers.
    class MenuTest : public KitTest::MenuFixture
    {
    protected:
        // The demonstration menu, slid in and at rest.
        void ShowDemo(float scale = 1.0f)
        {
            // The close callback only counts calls in closed, which the close test expects to
            // reach exactly 1.
            demo = KitDemo::BuildDemoMenu(rig->AppPointer(), scale, [this] { ++closed; });
            KitDemo::Show(rig->AppPointer(), demo.menu);
            // Twelve frames is more than the eight updates a transition takes in
            // TransitionAnimationTest, so the slide-in is over before any test input.
            rig->Frames(12);
        }

        static b2Vec2 Centre(const ZUI::StandardUIElement& e)
        {
            // Centre of the element's rectangle; for example x 180 and width 280 give 320.
            return b2Vec2(e.GetX() + e.GetWidth() / 2, e.GetY() + e.GetHeight() / 2);
        }

        // Read after each frame: alpha 1 means lit (held over the button), 0.5 means at rest.
        static ZUtil::Colour<float> Outline(const App::PanelButton& button) { return button.GetOutline()->GetColour(); }

        // Number of times the demo's close callback has run.
        int closed = 0;
    };
}

TEST_F(MenuTest, APanelNarrowerThan280IsWidenedAndCentred)
{
    auto menu = std::make_shared<App::Menu>(rig->AppPointer(), "Hi", 1.0f);
    menu->AddButton("A", [] {}, false);
    menu->AddButton("B", [] {}, true);
    // Two frames let the menu join the task list and lay itself out before its geometry is read.
    rig->Tasks().AddTaskFirst(menu);
    rig->Frames(2);
    const App::Panel& panel = *menu->GetPanel();
    EXPECT_FLOAT_EQ(panel.GetWidth(), 280);
    // 180 is (640 - 280) / 2, the widened panel centred across the rig's 640-wide screen; y
    // centres it in the 480-high screen the same way.
    EXPECT_FLOAT_EQ(panel.GetX(), 180);
    EXPECT_FLOAT_EQ(panel.GetY(), (480 - panel.GetHeight()) / 2);
    // Column: padding and spacing 5; heading, list, then the fixed entries.
    const auto& column = *panel.GetColumn();
    EXPECT_EQ(column.GetOrientation(), ZUI::LinearUIContainer::Vertical);
    EXPECT_FLOAT_EQ(column.GetPadding(), 5);
    EXPECT_FLOAT_EQ(column.GetSpacing(), 5);
    // Only three entries: A, added with false, goes into the scrolling list, while B, added with
    // true, sits after the list as a fixed entry.
    ASSERT_EQ(panel.GetContent().size(), 3u);
    EXPECT_NE(std::dynamic_pointer_cast<App::PanelHeading>(panel.GetContent()[0]), nullptr);
    EXPECT_EQ(panel.GetContent()[1], menu->GetScrollContainer());
    EXPECT_NE(std::dynamic_pointer_cast<App::PanelButton>(panel.GetContent()[2]), nullptr);
    EXPECT_FALSE(menu->IsOpaque());
    // The background covers the panel and wants no size of its own.
    const App::PanelBackground& background = *panel.GetBackground();
    EXPECT_FLOAT_EQ(background.GetWidth(), 280);
    EXPECT_FLOAT_EQ(background.GetColour().a, 0.8f);
    EXPECT_EQ(panel.GetChildren().front(), panel.GetBackground());
    // A panel without heading starts with the list.
    App::Menu plain(rig->AppPointer(), 2.0f);
    EXPECT_EQ(plain.GetPanel()->GetContent().front(), plain.GetScrollContainer());
    EXPECT_FLOAT_EQ(plain.GetPanel()->GetScale(), 2.0f);
}

TEST_F(MenuTest, SizesFontsAndColoursFollowTheScale)
{
    // Every figure is a base size times the scale, e.g. list height 200 at 1 and 300 at 1.5; font
    // sizes go through int(), so 9 * 1.5 = 13.5 gives 13 while 16 * 1.5 gives 24.
    for (float scale : {1.0f, 1.5f})
    {
        SCOPED_TRACE(scale);
        ShowDemo(scale);
        const auto& scroll = *demo.menu->GetScrollContainer();
        // Thirty items are taller than the list may be.
        EXPECT_FLOAT_EQ(scroll.GetHeight(), 200 * scale);
        EXPECT_FLOAT_EQ(scroll.GetSpacing(), 5 * scale);
        EXPECT_FLOAT_EQ(demo.menu->GetPanel()->GetColumn()->GetPadding(), 5 * scale);

        const App::PanelButton& item = *demo.items[0];
        const ZEngine::Label* label = item.GetLabelElement()->GetLabel();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->GetFont()->GetPixelSize(), int(9 * scale));
        EXPECT_FLOAT_EQ(item.GetLabelElement()->GetPadding(), 5 * scale);
        const auto heading = std::dynamic_pointer_cast<App::PanelHeading>(demo.menu->GetPanel()->GetContent()[0]);
        ASSERT_NE(heading, nullptr);
        EXPECT_EQ(heading->GetLabelElement()->GetLabel()->GetFont()->GetPixelSize(), int(16 * scale));
        EXPECT_EQ(heading->GetLabelElement()->GetLabel()->GetText(), "Menu kit");

        // With an action: white text, half-transparent white outline; without: grey.
        EXPECT_EQ(label->GetColour(), ZUtil::Colour<unsigned char>(255, 255, 255, 255));
        EXPECT_EQ(Outline(item).a, 0.5f);
        EXPECT_EQ(Outline(item).r, 1.0f);
        // The demo's fifth item is built without an action, so it takes the grey colours.
        const App::PanelButton& grey = *demo.items[4];
        EXPECT_FALSE(grey.HasAction());
        EXPECT_EQ(grey.GetLabelElement()->GetLabel()->GetColour(), ZUtil::Colour<unsigned char>(128, 128, 128, 255));
        EXPECT_EQ(Outline(grey).r, 0.5f);
        EXPECT_EQ(Outline(grey).a, 0.5f);

        // Taking the menu off the task list and running a frame leaves the second scale a fresh
        // menu.
        rig->Tasks().RemoveTask(demo.menu);
        rig->Frame();
    }
}

TEST_F(MenuTest, TheWheelScrollsTheListThroughTheApplication)
{
    ShowDemo();
    const auto& scroll = *demo.menu->GetScrollContainer();
    // Y plus height is the item's top edge here, since it matches the list's top: the list starts
    // scrolled to its first item.
    const float firstTop = demo.items[0]->GetY() + demo.items[0]->GetHeight();
    EXPECT_FLOAT_EQ(firstTop, scroll.GetY() + scroll.GetHeight());
    // One wheel notch the negative way moves the list by 40 once it has settled after 20 frames,
    // and every item rises by the same 40.
    rig->Scroll(-1);
    rig->Frames(20);
    EXPECT_FLOAT_EQ(scroll.GetScrollOffset(), 40);
    EXPECT_FLOAT_EQ(demo.items[0]->GetY() + demo.items[0]->GetHeight(), firstTop + 40);
    // Far past the end: the list stops with its last item at the bottom.
    rig->Scroll(-50);
    rig->Frames(30);
    const App::PanelButton& last = *demo.items.back();
    EXPECT_NEAR(last.GetY(), scroll.GetY(), 1e-3);
}

TEST_F(MenuTest, AButtonLightsWhileTheHeldPointerIsOverItAndRunsOnlyWhenReleasedThere)
{
    ShowDemo();
    const App::PanelButton& item = *demo.items[1];
    const b2Vec2 c = Centre(item);
    // Thirty units past the panel's right edge at the same height, so the move is purely sideways
    // and starts no vertical drag.
    const float off = demo.menu->GetPanel()->GetX() + demo.menu->GetPanel()->GetWidth() + 30;

    rig->Press(c.x, c.y);
    rig->Frame();
    EXPECT_EQ(Outline(item).a, 1.0f);
    rig->Move(off, c.y); // sideways: no drag of the list
    rig->Frame();
    EXPECT_EQ(Outline(item).a, 0.5f);
    rig->Move(c.x, c.y);
    rig->Frame();
    EXPECT_EQ(Outline(item).a, 1.0f);
    rig->Move(off, c.y);
    rig->Frame();
    // Released off the button: it goes dark and its action does not run.
    rig->Release(off, c.y);
    rig->Frame();
    EXPECT_EQ(Outline(item).a, 0.5f);
    EXPECT_TRUE(demo.clicked->empty());

    rig->Press(c.x, c.y);
    rig->Frame();
    rig->Release(c.x, c.y);
    rig->Frame();
    // The demo records a one-based number per item, so the second item records 2.
    EXPECT_EQ(*demo.clicked, std::vector<int>{2});
    EXPECT_EQ(Outline(item).a, 0.5f);
}

TEST_F(MenuTest, DraggingTheListReleasesTheButtonUnderThePointerWithoutItsAction)
{
    ShowDemo();
    const App::PanelButton& item = *demo.items[2];
    const b2Vec2 c = Centre(item);
    rig->Press(c.x, c.y);
    rig->Frame();
    ASSERT_EQ(Outline(item).a, 1.0f);
    // A 6-unit vertical move counts as a drag of the list; the list moves by only 1, and the
    // button lets go of the press.
    rig->Move(c.x, c.y + 6);
    rig->Frame();
    EXPECT_EQ(Outline(item).a, 0.5f);
    EXPECT_FLOAT_EQ(demo.menu->GetScrollContainer()->GetScrollOffset(), 1);
    rig->Release(c.x, c.y + 6);
    rig->Frame();
    EXPECT_TRUE(demo.clicked->empty());
}

TEST_F(MenuTest, AButtonWithoutActionLetsPressesPassToTheElementsBehindIt)
{
    ShowDemo();
    // In the menu: nothing happens, the outline stays dim grey.
    const App::PanelButton& grey = *demo.items[4];
    // A button without action does not take the press, so it never becomes pressed or lit.
    rig->Press(Centre(grey).x, Centre(grey).y);
    rig->Frame();
    EXPECT_FALSE(grey.IsPressed());
    EXPECT_EQ(Outline(grey).r, 0.5f);
    rig->Release(Centre(grey).x, Centre(grey).y);
    rig->Frame();
    EXPECT_TRUE(demo.clicked->empty());

    // Over another element: the press reaches it.
    ZUI::UIStack stack;
    // A probe sits behind a button made with a null action in one stack, and the press at (50, 15)
    // lies over both.
    auto behind = std::make_shared<Probe>(50, 20);
    auto button = std::make_shared<App::PanelButton>(rig->AppPointer(), "Grey", nullptr, 1.0f);
    stack.GetChildren() = {behind, button};
    stack.SetWidth(100);
    stack.SetHeight(30);
    stack.Update(KitTest::FrameStep());
    bool handled = false;
    stack.OnPointerDown(50, 15, handled);
    EXPECT_TRUE(behind->IsPressed());
    EXPECT_FALSE(button->IsPressed());
    // Given an action later, it takes the press and lights up.
    button->SetOnClick([] {});
    // handled is an in-out flag, so it is reset before each call; the release first frees the
    // probe's press.
    stack.OnPointerUp(50, 15, handled = false);
    stack.OnPointerDown(50, 15, handled = false);
    EXPECT_TRUE(button->IsPressed());
    EXPECT_EQ(button->GetLabelElement()->GetLabel()->GetColour().r, 255);
}

TEST_F(MenuTest, CloseSlidesTheMenuOutAndTakesItOffTheTaskList)
{
    ShowDemo();
    std::weak_ptr<App::Menu> menu = demo.menu;
    // The demo's close entry; pressing and releasing it starts the slide-out, shown by IsExiting.
    const b2Vec2 c = Centre(*demo.close);
    rig->Press(c.x, c.y);
    rig->Frame();
    rig->Release(c.x, c.y);
    rig->Frame();
    EXPECT_TRUE(demo.menu->IsExiting());
    rig->Frames(10);
    // After ten more frames the slide-out is over and the close callback has run exactly once.
    EXPECT_EQ(closed, 1);
    // Replacing demo drops the fixture's reference; two frames later the weak pointer has expired,
    // so the task list holds no reference either.
    demo = KitDemo::DemoMenu();
    rig->Frames(2);
    EXPECT_TRUE(menu.expired());
}

// The action captures holder by reference together with raw pointers to the menu and task manager,
// so it can cut every owning link while it is running.
TEST_F(MenuTest, AnActionThatTearsDownItsMenuIsSafe)
{
    // The action removes the menu from the task list, empties its panel and
    // list and drops the only other reference to it, all while the click is
    // being delivered through them.
    auto menu = std::make_shared<App::Menu>(rig->AppPointer(), "Bye", 1.0f);
    std::weak_ptr<App::Menu> watch = menu;
    std::shared_ptr<App::Menu> holder = menu;
    App::Menu* raw = menu.get();
    ZEngine::TaskManager* tasks = &rig->Tasks();
    auto button = menu->AddButton("Quit", [&holder, raw, tasks] {
        tasks->RemoveTask(holder);
        raw->GetScrollContainer()->GetChildren().clear();
        raw->GetPanel()->GetContent().clear();
        raw->GetPanel()->GetChildren().clear();
        holder.reset();
    }, true);
    tasks->AddTaskFirst(menu);
    // From here the task list and holder are the menu's only owners.
    menu.reset();
    rig->Frames(2);
    const b2Vec2 c = Centre(*button);
    std::weak_ptr<App::PanelButton> watchButton = button;
    // Only the menu's own tree still holds the button, so clearing the list and panel in the
    // action frees it.
    button.reset();
    rig->Press(c.x, c.y);
    rig->Frame();
    rig->Release(c.x, c.y);
    rig->Frame();
    rig->Frames(2);
    // Both expired: nothing keeps the menu or its button alive once the action has torn them down.
    EXPECT_TRUE(watch.expired());
    EXPECT_TRUE(watchButton.expired());
}

// Providers are functions; each call bumps a counter and returns text containing the count, so the
// number of calls shows in the label.
TEST_F(MenuTest, TextProvidersAreAskedEveryFrame)
{
    auto menu = std::make_shared<App::Menu>(rig->AppPointer(), 1.0f);
    int buttonAsked = 0, textAsked = 0;
    auto button = menu->AddButton([&] { return "Frame " + std::to_string(++buttonAsked); }, [] {}, false);
    auto text = menu->AddTextBlock([&] { return "Seen " + std::to_string(++textAsked); }, true);
    // Taken at once when installed.
    EXPECT_EQ(buttonAsked, 1);
    EXPECT_EQ(textAsked, 1);
    rig->Tasks().AddTaskFirst(menu);
    rig->Frames(5);
    // Once when the menu joined the task list, then once a frame.
    EXPECT_EQ(buttonAsked, 7);
    EXPECT_EQ(textAsked, 7);
    EXPECT_EQ(button->GetLabelElement()->GetLabel()->GetText(), "Frame 7");
    EXPECT_EQ(text->GetTextElement()->GetTextBlock()->GetText(), "Seen 7");
    rig->Tasks().RemoveTask(menu);
    rig->Frame();

    // A text block made from fixed text; SetText replaces it directly.
    App::PanelTextBlock plain(rig->AppPointer(), "First", 1.0f);
    plain.SetText("Second");
    EXPECT_EQ(plain.GetTextElement()->GetTextBlock()->GetText(), "Second");
}

// Uses its own rig rather than the fixture; the third constructor argument false gives a rig
// without the font.
TEST(MenuWithoutFontTest, AMissingFontIsOneErrorLineAndTheMenuDrawsWithoutText)
{
    KitRig rig(640, 480, false);
    // The capture exists before Start, so errors logged during start-up are counted too.
    FenmoorTest::LogCapture log;
    if (!rig.Start())
        GTEST_SKIP() << "no X display";
    KitDemo::DemoMenu demo = KitDemo::BuildDemoMenu(rig.AppPointer(), 1.0f);
    KitDemo::Show(rig.AppPointer(), demo.menu);
    rig.Frames(12);
    // Exactly one error naming the font file, even with many labels in the demo.
    EXPECT_EQ(log.Count(ZLog::LOG_ERROR), 1);
    EXPECT_TRUE(log.Contains(ZLog::LOG_ERROR, "VeraMono.ttf"));
    // With no font the label and text block are null, yet the buttons still lay out and take
    // input.
    EXPECT_EQ(demo.items[0]->GetLabelElement()->GetLabel(), nullptr);
    EXPECT_EQ(demo.text->GetTextElement()->GetTextBlock(), nullptr);
    // Still a working menu: the list scrolls, the buttons click.
    const b2Vec2 c(demo.items[0]->GetX() + demo.items[0]->GetWidth() / 2,
                   demo.items[0]->GetY() + demo.items[0]->GetHeight() / 2);
    rig.Press(c.x, c.y);
    rig.Frame();
    rig.Release(c.x, c.y);
    rig.Frame();
    EXPECT_EQ(*demo.clicked, std::vector<int>{1});
    // Still one error after more frames and a click, so the missing font is not reported again
    // each frame.
    EXPECT_EQ(log.Count(ZLog::LOG_ERROR), 1);
    demo = KitDemo::DemoMenu();
}
