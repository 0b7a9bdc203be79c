// Keyboard and controller focus between buttons in the running game: which
// neighbours a button finds, where the direction actions move the focus,
// the page turn off a page's edge, and the focus following the mouse.
#include "ButtonRig.h"

#include "Framework/Entities/InstanceEntity.h"
#include "Framework/Entities/LevelLayerEntity.h"
#include "ZEngine/Input/InputCodes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using FenmoorTest::Behaviour;
using FenmoorTest::ButtonMenu;
using FenmoorTest::ButtonRig;
using FenmoorTest::MenuSketch;
namespace DB = Fenmoor::DataBuilder;

namespace
{
    // Checks focus movement among small buttons without responders. At set-up each button finds at
    // most one neighbour per direction. The score is the distance along the direction plus twice
    // the distance across; higher y counts as up, and a button level with it is never an up or
    // down neighbour. Explicit ids and focusAuto change this. Focus shows the focus on one button;
    // after that, direction keys, page modifiers, a moving mouse and a touchpad swipe move what
    // GetFocus returns. The last visual test reads pixels after Draw.
    constexpr uint64_t Owner = 1000;
    constexpr uint64_t First = 1100;
    constexpr uint64_t Second = 1200;
    constexpr uint64_t Third = 1300;
    // Also serves as a plain layout's id, whose layer is Elsewhere + 1.
    constexpr uint64_t Elsewhere = 600;

    class UiButtonFocusTest : public testing::Test
    {
    protected:
        void SetUp() override { FENMOOR_REQUIRE_DISPLAY(); }

        // A 10 x 10 button without responders.
        static void AddButton(ButtonMenu& menu, uint64_t id, float x, float y, DB::Properties properties = {},
                              uint64_t layer = MenuSketch::MainLayer)
        {
            // Only a button behaviour, at id + 1, with the given properties.
            menu.AddButton(id, layer, x, y, 10.0f, 10.0f,
                           {Behaviour(id + 1, "UiButtonBehaviour", std::move(properties))});
        }

        void Start(const ButtonMenu& menu)
        {
            if (!m_Rig.StartButtons(menu))
                GTEST_SKIP() << "no X display";
        }

        // Shows the focus on the object from the next frame on.
        void Focus(uint64_t id)
        {
            // The focus is shown only while the keyboard is active; the frame lets it take effect,
            // and the assert checks that it did.
            m_Rig.App().App().SetKeyboardActive(true);
            m_Rig.Helper()->SetFocus(m_Rig.Object(id));
            m_Rig.Frames(1);
            ASSERT_EQ(m_Rig.Helper()->GetActiveFocus(), m_Rig.Object(id));
        }

        App::InstanceEntity* O(uint64_t id) const { return m_Rig.Object(id); }

        ButtonRig m_Rig;
    };
}

TEST_F(UiButtonFocusTest, TheNeighbourScoresItsDistanceAlongPlusTwiceItsDistanceAcross)
{
    // To the right of the owner at (100, 200): (100, 0) scores 100,
    // (60, 30) 120 and (40, 10) 60.
    ButtonMenu menu;
    AddButton(menu, Owner, 100.0f, 200.0f);
    AddButton(menu, First, 200.0f, 200.0f);
    AddButton(menu, Second, 160.0f, 230.0f);
    AddButton(menu, Third, 140.0f, 210.0f);
    Start(menu);
    App::UiButtonBase* owner = m_Rig.Button(Owner);
    EXPECT_EQ(owner->GetFocusRight(), O(Third));
    O(Third)->SetVisible(false);
    // FindFocusNeighbour searches at call time, so hiding Third changes its answer but not the
    // stored right neighbour.
    EXPECT_EQ(owner->FindFocusNeighbour(b2Vec2(1.0f, 0.0f)), O(First)) << "100 before 120";
    EXPECT_EQ(owner->GetFocusRight(), O(Third)) << "neighbours are fixed at set-up";
    // No button lies to the left or below; First is level, so it cannot be a down neighbour.
    EXPECT_EQ(owner->GetFocusLeft(), nullptr);
    EXPECT_EQ(owner->GetFocusUp(), O(Third)) << "(40, 10) upwards: 10 + 80";
    EXPECT_EQ(owner->GetFocusDown(), nullptr);
}

TEST_F(UiButtonFocusTest, EqualScoresGoToTheButtonMadeFirstAndLevelButtonsAreNoUpOrDownNeighbours)
{
    ButtonMenu menu;
    AddButton(menu, Owner, 100.0f, 100.0f);
    // Both score 50 to the right: 40 + 2 x 5 and 30 + 2 x 10.
    AddButton(menu, First, 140.0f, 95.0f);
    AddButton(menu, Second, 130.0f, 90.0f);
    // Level with the owner on its left: 60 downwards if it counted, less
    // than Second's 70.
    AddButton(menu, Third, 70.0f, 100.0f);
    // Straight above the owner.
    AddButton(menu, Elsewhere, 100.0f, 300.0f, {{"focusAuto", "0"}});
    Start(menu);
    App::UiButtonBase* owner = m_Rig.Button(Owner);
    EXPECT_EQ(owner->GetFocusRight(), O(First));
    EXPECT_EQ(owner->GetFocusLeft(), O(Third));
    // Elsewhere is found as up even with focusAuto 0: the option only stops it finding its own
    // neighbours.
    EXPECT_EQ(owner->GetFocusUp(), O(Elsewhere));
    // Down candidates: Second (130, 90) scores 10 + 2 x 30 = 70, and First (140, 95) scores 5 + 2
    // x 40 = 85.
    EXPECT_EQ(owner->GetFocusDown(), O(Second)) << "the level button does not count";
    App::UiButtonBase* third = m_Rig.Button(Third);
    // Owner lies 30 to Third's right with nothing across, a score of 30.
    EXPECT_EQ(third->GetFocusRight(), O(Owner));
    EXPECT_EQ(third->GetFocusUp(), O(Elsewhere)) << "not the level owner";
    App::UiButtonBase* above = m_Rig.Button(Elsewhere);
    EXPECT_EQ(above->GetFocusLeft(), nullptr) << "focusAuto off";
    EXPECT_EQ(above->GetFocusDown(), nullptr);
    // Indices 4 and -1 give nullptr; after SetFocusDown, index 3 answers with that neighbour.
    EXPECT_EQ(above->GetFocusNeighbour(4), nullptr);
    EXPECT_EQ(above->GetFocusNeighbour(-1), nullptr);
    above->SetFocusNeighbour(4, O(Owner));
    above->SetFocusDown(O(Owner));
    EXPECT_EQ(above->GetFocusNeighbour(3), O(Owner));
}

TEST_F(UiButtonFocusTest, ExplicitNeighboursWinAndAHiddenButtonIsNeverFoundAutomatically)
{
    ButtonMenu menu;
    // focusUp names Third by id; focusLeft names an id that no object has.
    AddButton(menu, Owner, 100.0f, 100.0f, {{"focusUp", std::to_string(Third)}, {"focusLeft", "999999"}});
    AddButton(menu, First, 100.0f, 150.0f);
    AddButton(menu, Second, 150.0f, 100.0f);
    menu.AddButton(Third, MenuSketch::MainLayer, 100.0f, 300.0f, 10.0f, 10.0f,
                   {Behaviour(Third + 1, "UiButtonBehaviour")}, {{"visible", "0"}});
    menu.AddButton(Elsewhere, MenuSketch::MainLayer, 160.0f, 100.0f, 10.0f, 10.0f,
                   {Behaviour(Elsewhere + 1, "UiButtonBehaviour")}, {{"visible", "0"}});
    Start(menu);
    App::UiButtonBase* owner = m_Rig.Button(Owner);
    EXPECT_EQ(owner->GetFocusUp(), O(Third)) << "given, though hidden";
    EXPECT_EQ(owner->GetFocusLeft(), nullptr) << "an id of no object";
    EXPECT_EQ(owner->GetFocusRight(), O(Second));
    // Once shown, Elsewhere would score 60 against Second's 50, and the stored neighbour is kept
    // from set-up anyway.
    O(Elsewhere)->SetVisible(true);
    m_Rig.Frames(1);
    EXPECT_EQ(owner->GetFocusRight(), O(Second));
    EXPECT_EQ(m_Rig.Button(Second)->GetFocusRight(), nullptr) << "hidden at set-up, never found";

    // The hidden explicit neighbour is not focused; once shown it is.
    Focus(Owner);
    // The explicit up neighbour is hidden, so the tap leaves the focus on Owner.
    m_Rig.Tap(ZEngine::Keys::Up);
    EXPECT_EQ(m_Rig.Helper()->GetFocus(), O(Owner));
    O(Third)->SetVisible(true);
    m_Rig.Tap(ZEngine::Keys::Up);
    EXPECT_EQ(m_Rig.Helper()->GetFocus(), O(Third));
}

TEST_F(UiButtonFocusTest, DirectionsInOneStepGoByDownUpRightLeftAndTheNewFocusReactsFromTheNextFrame)
{
    ButtonMenu menu;
    // Owner has First to its left, Second to its right, Third below, and Elsewhere further below
    // Third.
    AddButton(menu, Owner, 200.0f, 200.0f);
    AddButton(menu, First, 100.0f, 200.0f);
    AddButton(menu, Second, 300.0f, 200.0f);
    AddButton(menu, Third, 200.0f, 100.0f);
    AddButton(menu, Elsewhere, 200.0f, 20.0f);
    Start(menu);
    Focus(Owner);
    // Both keys are held in the same frame; one step follows a single direction.
    m_Rig.Press(ZEngine::Keys::Left);
    m_Rig.Press(ZEngine::Keys::Right);
    m_Rig.Frames(1);
    EXPECT_EQ(m_Rig.Helper()->GetFocus(), O(Second)) << "right over left";
    m_Rig.Release(ZEngine::Keys::Left);
    m_Rig.Release(ZEngine::Keys::Right);
    m_Rig.Frames(1);

    Focus(Owner);
    m_Rig.Press(ZEngine::Keys::Left);
    m_Rig.Press(ZEngine::Keys::Down);
    m_Rig.Frames(1);
    EXPECT_EQ(m_Rig.Helper()->GetFocus(), O(Third)) << "down over left";
    // Still held: the new focus does not take the same press further down.
    m_Rig.Frames(3);
    EXPECT_EQ(m_Rig.Helper()->GetFocus(), O(Third));
    m_Rig.Release(ZEngine::Keys::Left);
    m_Rig.Release(ZEngine::Keys::Down);
    m_Rig.Frames(1);
    // From Third, Elsewhere at y 20 is the down neighbour.
    m_Rig.Tap(ZEngine::Keys::Down);
    EXPECT_EQ(m_Rig.Helper()->GetFocus(), O(Elsewhere));
}

TEST_F(UiButtonFocusTest, APageModifierTurnsThePageEvenWithoutANeighbourAndKeepsTheFocus)
{
    ButtonMenu menu;
    // The page controller is a component of the Main layout, which Owner finds through
    // GetPageController.
    menu.AddBehaviour(MenuSketch::Main, 13, "RecordingPageController");
    // No automatic neighbours: left has none and right is First by id; the modifiers give page
    // offsets of -1 and 1.
    AddButton(menu, Owner, 200.0f, 200.0f,
              {{"focusLeftPageMod", "-1"}, {"focusRightPageMod", "1"}, {"focusAuto", "0"},
               {"focusRight", std::to_string(First)}});
    AddButton(menu, First, 300.0f, 200.0f);
    Start(menu);
    auto* pages = m_Rig.Layout(MenuSketch::Main)->FindComponent<FenmoorTest::RecordingPageController>();
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(m_Rig.Button(Owner)->GetPageController(), pages);
    Focus(Owner);
    m_Rig.Tap(ZEngine::Keys::Left);
    // With no left neighbour the tap still calls the controller with -1 and keeps the focus.
    EXPECT_EQ(pages->targets, std::vector<float>{-1.0f});
    EXPECT_EQ(m_Rig.Helper()->GetFocus(), O(Owner));
    m_Rig.Tap(ZEngine::Keys::Right);
    // The second target recorded is 0, not 1, after the earlier -1; the focus also moves on to
    // First.
    EXPECT_EQ(pages->targets, (std::vector<float>{-1.0f, 0.0f}));
    EXPECT_EQ(m_Rig.Helper()->GetFocus(), O(First));
    // A button without modifiers turns no page.
    m_Rig.Tap(ZEngine::Keys::Left);
    EXPECT_EQ(pages->targets.size(), 2u);
}

TEST_F(UiButtonFocusTest, ADisabledButtonStillMovesTheFocus)
{
    ButtonMenu menu;
    AddButton(menu, Owner, 200.0f, 200.0f);
    AddButton(menu, First, 200.0f, 100.0f);
    Start(menu);
    // Disabled before the focus is shown on it.
    m_Rig.Button(Owner)->SetEnabled(false);
    Focus(Owner);
    m_Rig.Tap(ZEngine::Keys::Down);
    EXPECT_EQ(m_Rig.Helper()->GetFocus(), O(First));
}

TEST_F(UiButtonFocusTest, TheFocusFollowsAMovingMouseOnlyWithinTheLayoutThatHoldsIt)
{
    ButtonMenu menu;
    menu.AddPlainLayout(Elsewhere, 400.0f, 400.0f);
    AddButton(menu, Owner, 100.0f, 200.0f, {{"focusFollowMouse", "1"}});
    AddButton(menu, First, 300.0f, 200.0f, {{"focusFollowMouse", "1"}});
    AddButton(menu, Second, 200.0f, 100.0f, {{"focusFollowMouse", "1"}}, Elsewhere + 1);
    Start(menu);
    Focus(Owner);
    m_Rig.MoveTo(1, 300.0f, 200.0f);
    // Two frames after each move before the focus is read.
    m_Rig.Frames(2);
    EXPECT_EQ(m_Rig.Helper()->GetFocus(), O(First));
    m_Rig.MoveTo(1, 200.0f, 100.0f);
    m_Rig.Frames(2);
    EXPECT_EQ(m_Rig.Helper()->GetFocus(), O(First)) << "another layout's button";
    // A button moving under a resting pointer does not take the focus.
    m_Rig.MoveTo(1, 100.0f, 300.0f);
    m_Rig.Frames(2);
    // Owner moves under the resting pointer; only a later pointer move, by 1 unit, hands it the
    // focus.
    O(Owner)->SetY(300.0f);
    m_Rig.Frames(2);
    EXPECT_EQ(m_Rig.Helper()->GetFocus(), O(First));
    m_Rig.MoveTo(1, 101.0f, 300.0f);
    m_Rig.Frames(2);
    EXPECT_EQ(m_Rig.Helper()->GetFocus(), O(Owner));
}

TEST_F(UiButtonFocusTest, TheHighlightSitsOnTheFocusMargins)
{
    // A camera at the origin: the main layer's (0, 0) is the window's
    // centre, as it is the highlight layer's.
    ButtonMenu menu;
    // Camera at (0, 0) with zoom 1.
    menu.sketch.instances.front().object.properties = {{"x", "0"}, {"y", "0"}, {"zoom", "1"}};
    // The layout's first behaviour gets cornerClass 900, the id of the corner class the rig is
    // given below.
    menu.sketch.layouts.front().behaviours.front().properties = {{"cornerClass", "900"}};
    DB::ObjectRecord corner;
    corner.id = 900;
    corner.typeId = 1;
    corner.animationSet = "Corner";
    corner.properties = {{"width", "4"}, {"height", "4"}, {"defaultAnimation", "1"}};
    // A 4 x 4 corner object with the "Corner" animation set.
    m_Rig.classes = {corner};
    // 40 x 20 at the centre, widened by 10 on every side: the focus
    // rectangle is (170, 180) - (230, 220) in the window.
    menu.AddButton(Owner, MenuSketch::MainLayer, 0.0f, 0.0f, 40.0f, 20.0f,
                   {Behaviour(Owner + 1, "UiButtonBehaviour", {{"focusMargin", "10"}})});
    Start(menu);
    const b2AABB focus = m_Rig.Button(Owner)->GetFocusRect();
    // 20 + 10 = 30 each side along x and 10 + 10 = 20 along y, in layer units around the origin.
    EXPECT_EQ(focus.lowerBound, b2Vec2(-30.0f, -20.0f));
    EXPECT_EQ(focus.upperBound, b2Vec2(30.0f, 20.0f));
    Focus(Owner);
    // Ten frames pass before the draw.
    m_Rig.Frames(10);
    m_Rig.Draw();
    for (const b2Vec2 c : {b2Vec2(230, 220), b2Vec2(170, 220), b2Vec2(230, 180), b2Vec2(170, 180)})
    {
        // Each focus corner must be drawn red: r 255, g 0.
        const auto pixel = m_Rig.Pixel(static_cast<int>(c.x), static_cast<int>(c.y));
        EXPECT_EQ(pixel.r, 255) << c.x << ", " << c.y;
        EXPECT_EQ(pixel.g, 0) << c.x << ", " << c.y;
        // Beyond the corner's reach, and where the bounds alone would put it.
        const int outX = c.x > 200.0f ? 237 : 163;
        const int outY = c.y > 200.0f ? 227 : 173;
        EXPECT_EQ(m_Rig.Pixel(outX, outY).r, 0) << c.x << ", " << c.y;
        const int boundsX = c.x > 200.0f ? 220 : 180;
        // The object's own corners are at 200 ± 20 and 200 ± 10; one pixel further out must not be
        // red, so corners are not drawn at the bare bounds.
        const int boundsY = c.y > 200.0f ? 210 : 190;
        EXPECT_NE(m_Rig.Pixel(boundsX + (c.x > 200.0f ? 1 : -1), boundsY + (c.y > 200.0f ? 1 : -1)).r, 255)
            << c.x << ", " << c.y;
    }
}

TEST_F(UiButtonFocusTest, ATouchpadSwipeMovesTheFocusToThatNeighbour)
{
    ButtonMenu menu;
    AddButton(menu, Owner, 200.0f, 200.0f);
    AddButton(menu, First, 300.0f, 200.0f);
    Start(menu);
    Focus(Owner);
    m_Rig.TouchBegin(1, 0.0f, 0.0f);
    m_Rig.Frames(1);
    // A 0.6 move along x from 0 is read as a swipe towards the right neighbour, First.
    m_Rig.TouchMove(1, 0.6f, 0.0f);
    m_Rig.Frames(2);
    EXPECT_EQ(m_Rig.Helper()->GetFocus(), O(First));
    // Ending the touch leaves no touch held when the test ends.
    m_Rig.TouchEnd(1, 0.6f, 0.0f);
    m_Rig.Frames(1);
}
