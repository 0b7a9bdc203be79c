// The demo's title screen used as a player uses it: mouse and key events of
// the window through the frame loop into the running game (fixed 1/60 s
// steps), what the screens do read back from the level, and what the user
// sees read back as pixels of the frames the game draws, in a 4:3 and a
// 16:9 window.
#include "DataBuilder/DemoLevel.h"
#include "DataBuilder/DemoLook.h"
#include "DataBuilder/DemoTitle.h"
#include "DataBuilder/DemoUi.h"
#include "GLTestContext.h"
#include "DemoGameRig.h"
#include "Framework/Behaviours/InputHelper.h"
#include "Framework/Components/CameraComponent.h"
#include "Framework/Entities/InstanceEntity.h"
#include "Framework/Entities/LevelLayerEntity.h"
#include "Framework/Entities/LevelLayoutEntity.h"
#include "Framework/Entities/LevelStaticEntity.h"
#include "Framework/Entities/ProjectEntity.h"
#include "Framework/FrameworkHooks.h"
#include "Framework/Runtime/LevelRuntime.h"
#include "Framework/Runtime/ProjectRuntime.h"
#include "Framework/UI/Pages/FindPageController.h"
#include "Framework/UI/Pages/IMultiPageController.h"
#include "Framework/UI/UiScreenManager.h"
#include "ZEngine/ComputeUIScale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{
    namespace DB = Fenmoor::DataBuilder;

    const uint64_t TitleButtons[] = {DB::DemoPlayButtonId, DB::DemoHowToPlayButtonId, DB::DemoCreditsButtonId};

    class DemoTitle : public GameTest::DemoFirstLevelTest
    {
    protected:
        void SetUp() override
        {
            DemoFirstLevelTest::SetUp();
            if (IsSkipped())
                return;
            ASSERT_TRUE(FramesUntil([&] { return Shown(DB::DemoTitleLayoutId) && Settled(); }, 120))
                << "the first level opens under its title, which settles";
        }

        // No screen on the move, no request waiting, no fade over the level.
        static bool Settled() { return Manager() && Manager()->IsIdle() && NoFade(); }
        static App::LevelLayoutEntity* TopScreen() { return Manager() ? Manager()->GetScreen(0) : nullptr; }
        static App::InstanceEntity* Focus()
        {
            App::InputHelper* input = Level() ? Level()->GetComponent<App::InputHelper>() : nullptr;
            return input ? input->GetFocus() : nullptr;
        }
        static std::string Look(uint64_t id) { return AnimationShown(Object(id)); }

        int CountOn(uint64_t id, Rgb colour, int margin = 0) const { return CountIn(ScreenBox(Object(id)), colour, margin); }
        // The colour at the object's centre in the frame drawn last.
        std::array<uint8_t, 4> CentrePixel(uint64_t id) const
        {
            const b2AABB box = ScreenBox(Object(id));
            const b2Vec2 centre = 0.5f * (box.lowerBound + box.upperBound);
            int w = 0, h = 0;
            const std::vector<uint8_t> p = Pixels(int(centre.x), int(centre.y), int(centre.x) + 1, int(centre.y) + 1, w, h);
            return {p[0], p[1], p[2], p[3]};
        }

        // The current page of How to play.
        static float Page()
        {
            const App::IMultiPageController* pages = App::FindPageController(Layout(DB::DemoHowToPlayLayoutId));
            return pages ? pages->GetCurrentPage() : -1.0f;
        }

        // The character walks: play has started.
        bool PlayStarts()
        {
            App::InstanceEntity* hero = Object(DB::DemoHeroId);
            if (!hero)
                return false;
            const float before = hero->GetPosition().x;
            Key(sf::Event::KeyPressed, sf::Keyboard::D);
            const bool walked = FramesUntil([&] { return Object(DB::DemoHeroId)->GetPosition().x > before + 20.0f; }, 120);
            Key(sf::Event::KeyReleased, sf::Keyboard::D);
            return walked;
        }

    };
}

// The name, its flair and the three buttons are drawn whole inside the
// window: each plate in its face colour with its white label on it.
TEST_P(DemoTitle, TheTitleShowsItsNameFlairAndThreeButtonsWholeInTheWindow)
{
    Draw();
    for (const uint64_t id : TitleButtons)
    {
        const b2AABB box = ScreenBox(Object(id));
        EXPECT_GE(box.lowerBound.x, 0.0f) << id;
        EXPECT_GE(box.lowerBound.y, 0.0f) << id;
        EXPECT_LE(box.upperBound.x, float(GetParam().width)) << id;
        EXPECT_LE(box.upperBound.y, float(GetParam().height)) << id;
        const float area = (box.upperBound.x - box.lowerBound.x) * (box.upperBound.y - box.lowerBound.y);
        EXPECT_GT(CountOn(id, DB::DemoButtonFace), int(0.5f * area)) << id << ": the plate";
        EXPECT_GT(CountOn(id, DB::DemoButtonLabelColour), 20) << id << ": its label";
        EXPECT_EQ(Look(id), "up") << id;
    }
    const App::InstanceEntity* name = Object(DB::DemoTitleTextId);
    EXPECT_GT(CountOn(DB::DemoTitleTextId, DB::DemoTitleColour), 100) << "the name";
    const b2AABB nameBox = ScreenBox(name);
    EXPECT_LE(nameBox.upperBound.y, float(GetParam().height));

    // The flair's beams light the sky around the name: hidden, a good part
    // of its box looks different.
    App::InstanceEntity* flair = Object(DB::DemoTitleFlairId);
    ASSERT_NE(flair, nullptr);
    int w = 0, h = 0;
    const b2AABB flairBox = ScreenBox(flair);
    const auto flairPixels = [&] {
        Draw();
        return Pixels(int(flairBox.lowerBound.x), int(flairBox.lowerBound.y), int(flairBox.upperBound.x),
                      int(flairBox.upperBound.y), w, h);
    };
    const std::vector<uint8_t> with = flairPixels();
    flair->SetVisible(false);
    const std::vector<uint8_t> without = flairPixels();
    flair->SetVisible(true);
    int lit = 0;
    for (std::size_t i = 0; i + 3 < with.size(); i += 4)
        lit += with[i] > without[i] + 8;
    EXPECT_GT(lit, w * h / 5) << "beams over the sky";
    const float angle = flair->GetAngle();
    Frames(60);
    EXPECT_NEAR(flair->GetAngle() - angle, 0.4f, 0.01f) << "turning 0.4 radians a second";
}

// A click on Play pops the title (fading, sliding away) and play starts.
TEST_P(DemoTitle, PlayClickedStartsPlay)
{
    Click(DB::DemoPlayButtonId);
    ASSERT_TRUE(FramesUntil([&] { return !Shown(DB::DemoTitleLayoutId); }, 60)) << "the title goes";
    EXPECT_EQ(TopScreen(), nullptr);
    EXPECT_TRUE(PlayStarts());
}

// A button held down shows it: its plate takes the "down" look, shrinks and
// darkens, and its label, kept on the plate, shrinks and darkens with it;
// let go off the button, nothing is pressed and it comes back up.
TEST_P(DemoTitle, AHeldButtonShowsItIsDownWithItsLabel)
{
    App::InstanceEntity* plate = Object(DB::DemoCreditsButtonId);
    App::InstanceEntity* label = Object(DB::DemoCreditsButtonId + 1);
    ASSERT_TRUE(plate && label);
    const sf::Vector2i at = WindowPoint(plate->GetLayer(), plate->GetPosition());
    Mouse(sf::Event::MouseMoved, at);
    Mouse(sf::Event::MouseButtonPressed, at);
    Frames(20);
    EXPECT_EQ(Look(DB::DemoCreditsButtonId), "down");
    EXPECT_NEAR(plate->GetScale().x, 0.9f, 1e-4f);
    EXPECT_NEAR(label->GetScale().x, plate->GetScale().x, 1e-4f) << "the label shrinks with the plate";
    EXPECT_NEAR(label->GetEffectiveTint().r, 0.9f, 0.01f) << "and darkens with it";
    Draw();
    EXPECT_EQ(CountOn(DB::DemoCreditsButtonId, DB::DemoButtonLabelColour), 0) << "no label pixel stays white";
    EXPECT_EQ(CountOn(DB::DemoCreditsButtonId, DB::DemoButtonFace), 0) << "no plate pixel keeps the up face";

    Mouse(sf::Event::MouseMoved, {at.x, 2});
    Frames(1);
    Mouse(sf::Event::MouseButtonReleased, {at.x, 2});
    Frames(30);
    EXPECT_EQ(Look(DB::DemoCreditsButtonId), "up");
    EXPECT_EQ(TopScreen(), Layout(DB::DemoTitleLayoutId)) << "released off the button: no press";
    EXPECT_NEAR(plate->GetScale().x, 1.0f, 1e-4f);
    EXPECT_NEAR(label->GetScale().x, 1.0f, 1e-4f);
    Draw();
    EXPECT_GT(CountOn(DB::DemoCreditsButtonId, DB::DemoButtonLabelColour), 20) << "the label white again";
}

// The keyboard: the focus starts on Play, the arrows move it down the
// column and back, its highlight's corners are drawn around the focused
// button, and Return presses it.
TEST_P(DemoTitle, ArrowsMoveTheFocusWhichShowsAndReturnPressesPlay)
{
    EXPECT_EQ(Focus(), Object(DB::DemoPlayButtonId)) << "the focus starts on Play";
    Draw();
    EXPECT_EQ(CountIn(Window(), DB::DemoFocusColour), 0) << "its highlight waits for the keyboard";
    // Up from Play goes nowhere, but shows the highlight where the focus
    // is (a first key may do no more than that).
    Tap(sf::Keyboard::Up);
    Frames(30);
    Draw();
    EXPECT_EQ(Focus(), Object(DB::DemoPlayButtonId));
    EXPECT_GT(CountOn(DB::DemoPlayButtonId, DB::DemoFocusColour, 6), 20) << "the highlight shows on Play";
    Tap(sf::Keyboard::Down);
    Frames(2);
    EXPECT_EQ(Focus(), Object(DB::DemoHowToPlayButtonId));
    Tap(sf::Keyboard::Down);
    Frames(2);
    EXPECT_EQ(Focus(), Object(DB::DemoCreditsButtonId));
    // The highlight slides over for a moment, then sits on the button.
    Frames(30);
    Draw();
    EXPECT_GT(CountOn(DB::DemoCreditsButtonId, DB::DemoFocusColour, 6), 20) << "the highlight is on Credits";
    EXPECT_EQ(CountOn(DB::DemoPlayButtonId, DB::DemoFocusColour), 0) << "and not on Play";

    Tap(sf::Keyboard::Up);
    Frames(2);
    Tap(sf::Keyboard::Up);
    Frames(2);
    ASSERT_EQ(Focus(), Object(DB::DemoPlayButtonId));
    Frames(30);
    Draw();
    EXPECT_GT(CountOn(DB::DemoPlayButtonId, DB::DemoFocusColour, 6), 20) << "the highlight is back on Play";

    Tap(sf::Keyboard::Return);
    ASSERT_TRUE(FramesUntil([&] { return !Shown(DB::DemoTitleLayoutId); }, 60)) << "Return pressed Play";
    EXPECT_TRUE(PlayStarts());
}

// How to play swipes in on its first page; Next and Previous turn the
// pages, the dots follow (the current page's dot filled, the others
// rings), a page fades out as it leaves, Previous hides on the first page
// and Next on the last; Back swipes back to the title.
TEST_P(DemoTitle, HowToPlayTurnsItsPagesAndItsDotsFollow)
{
    Click(DB::DemoHowToPlayButtonId);
    ASSERT_TRUE(FramesUntil([&] { return Shown(DB::DemoHowToPlayLayoutId) && Settled(); }, 120));
    EXPECT_EQ(TopScreen(), Layout(DB::DemoHowToPlayLayoutId));
    EXPECT_EQ(Focus(), Object(DB::DemoNextPageButtonId)) << "the focus on Next";

    const auto dotsShow = [&](int page) {
        Draw();
        for (int dot = 0; dot < DB::DemoHowToPlayPageCount; ++dot)
        {
            const bool filled = Near(CentrePixel(DB::DemoPageDotIds[dot]).data(), DB::DemoPageDotColour);
            EXPECT_EQ(filled, dot == page) << "dot " << dot << " on page " << page;
            EXPECT_EQ(Look(DB::DemoPageDotIds[dot]), dot == page ? "on" : "off");
        }
    };
    EXPECT_FLOAT_EQ(Page(), 0.0f);
    dotsShow(0);
    EXPECT_FALSE(Object(DB::DemoPreviousPageButtonId)->IsVisible()) << "no page before the first";

    for (int page = 1; page < DB::DemoHowToPlayPageCount; ++page)
    {
        Click(DB::DemoNextPageButtonId);
        ASSERT_TRUE(FramesUntil([&] { return Page() == float(page); }, 60)) << "page " << page;
        Frames(2);
        dotsShow(page);
        EXPECT_TRUE(Layer(DB::DemoHowToPlayFirstPageLayerId + uint64_t(page))->IsVisible());
        EXPECT_FALSE(Layer(DB::DemoHowToPlayFirstPageLayerId + uint64_t(page - 1))->IsVisible())
            << "the page before faded out";
        EXPECT_TRUE(Object(DB::DemoPreviousPageButtonId)->IsVisible());
    }
    EXPECT_FALSE(Object(DB::DemoNextPageButtonId)->IsVisible()) << "no page after the last";

    Click(DB::DemoPreviousPageButtonId);
    ASSERT_TRUE(FramesUntil([&] { return Page() == 1.0f; }, 60));
    Frames(2);
    dotsShow(1);

    Click(DB::DemoHowToPlayBackButtonId);
    ASSERT_TRUE(FramesUntil([&] { return !Shown(DB::DemoHowToPlayLayoutId) && Settled(); }, 120));
    EXPECT_EQ(TopScreen(), Layout(DB::DemoTitleLayoutId)) << "Back returns to the title";
    EXPECT_TRUE(Shown(DB::DemoTitleLayoutId));
}

// Credits slide in from the right over a backdrop that fills the window;
// a drag up the window scrolls the lines, which are cut to the window
// between the heading and Back; Tab (a cancel key) goes back, the credits
// sliding off to the right.
TEST_P(DemoTitle, CreditsScrollOverAFullBackdropAndTabGoesBack)
{
    Click(DB::DemoCreditsButtonId);
    ASSERT_TRUE(FramesUntil([&] { return Shown(DB::DemoCreditsLayoutId) && Settled(); }, 120));
    EXPECT_EQ(TopScreen(), Layout(DB::DemoCreditsLayoutId));
    Draw();
    // The backdrop: every corner of the window and the middle.
    int w = 0, h = 0;
    const int W = int(GetParam().width), H = int(GetParam().height);
    for (const auto& [x, y] : {std::pair{1, 1}, {W - 2, 1}, {1, H - 2}, {W - 2, H - 2}})
    {
        const std::vector<uint8_t> p = Pixels(x, y, x + 1, y + 1, w, h);
        EXPECT_TRUE(Near(p.data(), DB::DemoBackdropColour)) << x << ", " << y;
    }

    App::LevelLayerEntity* text = Layer(DB::DemoCreditsTextLayerId);
    const float before = text->GetOffset().y;
    const App::InstanceEntity* back = Object(DB::DemoCreditsBackButtonId);
    const sf::Vector2i from = WindowPoint(back->GetLayer(), b2Vec2(0.0f, -60.0f));
    Mouse(sf::Event::MouseMoved, from);
    Mouse(sf::Event::MouseButtonPressed, from);
    Frames(1);
    for (int step = 1; step <= 10; ++step)
    {
        Mouse(sf::Event::MouseMoved, {from.x, from.y - 12 * step});
        Frames(1);
    }
    Mouse(sf::Event::MouseButtonReleased, {from.x, from.y - 120});
    Frames(30);
    EXPECT_GT(text->GetOffset().y, before + 50.0f) << "the lines scrolled up";
    EXPECT_TRUE(Shown(DB::DemoCreditsLayoutId)) << "a drag presses no button";

    // Nothing of the lines shows above the window, over the heading.
    Draw();
    const App::LevelLayerEntity* frame = Object(DB::DemoCreditsHeadingId)->GetLayer();
    const b2Vec2 aboveLeft = frame->GetCamera()->WorldToScreen(b2Vec2(-200.0f, DB::DemoCreditsWindowTop + 2.0f), frame);
    const b2Vec2 aboveRight = frame->GetCamera()->WorldToScreen(b2Vec2(200.0f, DB::DemoCreditsWindowTop + 6.0f), frame);
    b2AABB above;
    above.lowerBound = aboveLeft;
    above.upperBound = aboveRight;
    EXPECT_EQ(CountIn(above, DB::DemoPageTextColour, 0, 40), 0) << "the lines are cut to the window";

    Tap(sf::Keyboard::Tab);
    ASSERT_TRUE(FramesUntil([&] { return TopScreen() == Layout(DB::DemoTitleLayoutId) && Settled(); }, 120))
        << "Tab goes back";
    // The credits slid away off the window: the title shows.
    Draw();
    EXPECT_EQ(CountIn(Window(), DB::DemoBackdropColour), 0) << "the credits are off the window";
    EXPECT_GT(CountOn(DB::DemoCreditsButtonId, DB::DemoButtonFace), 1000) << "the title's buttons show";
    EXPECT_EQ(Focus(), Object(DB::DemoPlayButtonId)) << "the focus as it was before the credits";
}

// Escape on a sub-screen goes back, and also leaves the level through the
// player's exit: the project's start level is built again, under its
// title.
TEST_P(DemoTitle, EscapeOnASubScreenLeavesForTheStartLevelWhereTheTitleIsBack)
{
    Click(DB::DemoHowToPlayButtonId);
    ASSERT_TRUE(FramesUntil([&] { return Shown(DB::DemoHowToPlayLayoutId) && Settled(); }, 120));
    const GameTest::LevelReplaced left;
    App::ProjectRuntime* project = App::GetRunningProject();
    const App::EntityId start = project->GetProjectEntity()->GetProperties()->GetEntityId("startLevel");
    const auto* entry = project->FindEntity<App::LevelStaticEntity>(start);
    ASSERT_NE(entry, nullptr);

    Tap(sf::Keyboard::Escape);
    // The start level (a start-up level moves on by itself).
    ASSERT_TRUE(FramesUntil([&] {
        return left() && Level()->GetMainLayout()->GetLevelFileName() == entry->GetLevelFileName();
    }, 600)) << "the start level was built; now in " << LevelName();
    EXPECT_FALSE(Shown(DB::DemoHowToPlayLayoutId));
    // The first level opens under its title.
    if (entry->GetLevelFileName() == "Demo.plevel")
    {
        ASSERT_TRUE(FramesUntil([&] { return Settled(); }, 600));
        EXPECT_EQ(TopScreen(), Layout(DB::DemoTitleLayoutId)) << "under its title";
        EXPECT_EQ(Focus(), Object(DB::DemoPlayButtonId));
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, DemoTitle, testing::ValuesIn(GameTest::DemoWindowShapes),
                         [](const testing::TestParamInfo<GameTest::DemoWindowShape>& info) { return info.param.name; });
