// The main menu's extras as the data builder writes them, in a small menu
// level of the demo's own looks and font, played in an 800 x 600 window
// (UI scale 2: the menu sees 400 x 300 units around its camera at the
// origin): the credits panel opens from its corner button and by a drag and
// shows, its link button asks the platform for the link of the language,
// the corner buttons keep to their corners when the window's size changes,
// and the achievements buttons show disabled on the desktop and ignore
// clicks.
// The rig first: its headers' calls of their own Behaviour() are looked up
// before the data builder's one is declared.
#include "GameplayRig.h"
#include "RecordingPlatformSupport.h"

#include "DataBuilder/AnimationSetWriter.h"
#include "DataBuilder/DemoAssets.h"
#include "DataBuilder/DemoMenuExtras.h"
#include "DataBuilder/DemoUi.h"

#include "Framework/Behaviours/InputHelper.h"
#include "Framework/Components/SpriteComponent.h"
#include "Framework/Components/TextComponent.h"
#include "Framework/Entities/LevelLayerEntity.h"
#include "Framework/Entities/LevelLayoutEntity.h"
#include "Framework/UI/Buttons/UiButtonBase.h"
#include "Framework/UI/Edge/UiEdgeScreenContainer.h"
#include "ZEngine/Input/InputCodes.h"

#include <SFML/Window/Event.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace DB = Fenmoor::DataBuilder;
using FenmoorTest::GameplayRig;
using FenmoorTest::Rgba;

namespace
{
    // These are the level's own ids. Each extras object is found by adding the builder's
    // DemoMenuExtrasIds offset to First.
    constexpr uint64_t Main = 10;
    constexpr uint64_t Menu = 20;
    constexpr uint64_t MenuLayer = 21;
    constexpr uint64_t MenuCamera = 22;
    constexpr uint64_t First = 3000;
    constexpr uint64_t Panel = First + DB::DemoMenuExtrasIds::PanelLayout;
    constexpr uint64_t Website = First + DB::DemoMenuExtrasIds::WebsiteButton;
    constexpr uint64_t Credits = First + DB::DemoMenuExtrasIds::CreditsButton;
    constexpr uint64_t Achievements = First + DB::DemoMenuExtrasIds::AchievementsButton;
    constexpr uint64_t SignIn = First + DB::DemoMenuExtrasIds::SignInButton;
    // These are ids of class objects: an index mapping "en" and "default" to the English string
    // table.
    constexpr uint64_t StringIndex = 100, EnglishTable = 101;

    // The menu level: main layout 10 with the input helper and the screen
    // manager, which shows the menu screen 20 (a title on layer 21) first;
    // the extras go on the menu.
    DB::LevelFileRecord MenuLevel()
    {
        DB::LevelFileRecord level;
        DB::LayoutRecord main;
        main.id = Main;
        main.properties = {{"name", "Menu level"}};
        // Screen 20 becomes the first screen shown because the initial-screen behaviour names it,
        // and it relies on the screen manager at id 12.
        main.behaviours = {DB::Behaviour(11, "InputHelper"), DB::Behaviour(12, "UiScreenManager"),
                           DB::Behaviour(13, "UiInitialScreenBehaviour", {{"screen", std::to_string(Menu)}})};
        level.layouts.push_back(main);
        DB::LayerRecord layer;
        // Layer 15 belongs to the main layout 10.
        layer.id = 15;
        layer.layoutId = Main;
        level.layers.push_back(layer);
        DB::AddScreen(level, Menu, MenuLayer, MenuCamera, "Menu", {{"focusClear", "1"}}, {});
        // The title sits at (0, 60) in the menu layer's units, at size 40.
        DB::AddDirectText(level, MenuLayer, 2000, "Menu title", "Fenmoor", 0.0f, 60.0f, 40,
                          DB::Rgba8{250, 250, 250, 255});
        DB::AddFocusHighlight(level);
        // The extras are placed on menu screen 20 and its layer 21, with ids counted from First.
        DB::AddDemoMenuExtras(level, {Menu, MenuLayer, First});
        return level;
    }

    FenmoorTest::LevelSketch Sketch(const DB::LevelFileRecord& level)
    {
        // Only layouts, layers and instances are copied. Any other part of the level record does
        // not reach the rig.
        FenmoorTest::LevelSketch sketch;
        sketch.layouts = level.layouts;
        sketch.layers = level.layers;
        sketch.instances = level.instances;
        return sketch;
    }

    bool Near(const Rgba& pixel, DB::Rgba8 colour, int tolerance = 3)
    {
        // The comparison covers RGB only and ignores alpha. The tolerance is inclusive per
        // channel: (203, 200, 197) is near (200, 200, 200) at 3.
        return std::abs(int(pixel.r) - int(colour.r)) <= tolerance &&
               std::abs(int(pixel.g) - int(colour.g)) <= tolerance &&
               std::abs(int(pixel.b) - int(colour.b)) <= tolerance;
    }

    std::string Describe(const Rgba& p)
    {
        // This builds readable failure messages.
        return "(" + std::to_string(p.r) + ", " + std::to_string(p.g) + ", " + std::to_string(p.b) + ")";
    }

    class DemoMenuExtrasTest : public testing::Test
    {
    protected:
        void SetUp() override
        {
            FENMOOR_REQUIRE_DISPLAY();
            // An 800 x 600 window gives UI scale 2, so one menu unit is two pixels.
            m_Rig.windowWidth = 800;
            m_Rig.windowHeight = 600;
            m_Rig.sounds.push_back("ui-whip-on");
            DB::ProjectRecord project;
            DB::AddDemoUiClasses(project);
            DB::ObjectRecord index;
            index.id = StringIndex;
            index.properties = {{"en", std::to_string(EnglishTable)}, {"default", std::to_string(EnglishTable)}};
            DB::ObjectRecord english;
            english.id = EnglishTable;
            // Every extras string key goes into the English table with its English text.
            for (const DB::DemoString& text : DB::DemoMenuExtrasStrings())
                english.properties.push_back({text.key, text.en});
            project.classes.push_back(index);
            project.classes.push_back(english);
            m_Rig.classes = project.classes;
            // The demo's animation sets are written into media before load, so the extras use
            // their real looks.
            m_Rig.beforeStart = [](const std::filesystem::path& media) {
                for (const auto& [name, set] : DB::DemoAnimationSets())
                    DB::WriteAnimationSetFile(media / "Anims" / name, set);
            };
            // The level's strings are found through the index object.
            const DB::Properties strings = {{"localizationIndex", std::to_string(StringIndex)}};
            // Start returns false without a display, and the test is skipped.
            if (!m_Rig.Start({{1, "Menu.plevel", Sketch(MenuLevel())}}, strings, 2))
                GTEST_SKIP() << "no X display";
            // The edge container is read off the menu layout. The tests treat offset 0 as closed
            // and -1 as fully open.
            m_Container = m_Rig.Level()->FindEntity<App::LevelLayoutEntity>(App::EntityId::FromValue(Menu))
                              ->FindComponent<App::UiEdgeScreenContainer>();
            ASSERT_NE(m_Container, nullptr);
            // The website test needs the platform support object to record opened links.
            ASSERT_NE(m_Rig.App().App().GetPlatformSupport(), nullptr);
        }

        App::LevelLayoutEntity* Layout(uint64_t id) const
        {
            return m_Rig.Level()->FindEntity<App::LevelLayoutEntity>(App::EntityId::FromValue(id));
        }
        App::LevelLayerEntity* Layer(uint64_t id) const
        {
            return m_Rig.Level()->FindEntity<App::LevelLayerEntity>(App::EntityId::FromValue(id));
        }
        App::UiButtonBase* Button(uint64_t id) const { return m_Rig.Object(id)->FindComponent<App::UiButtonBase>(); }

        // The window's pixel of a point of a layer (y down, as the window
        // delivers pointers), and a press and release there.
        b2Vec2 WindowPoint(uint64_t layer, b2Vec2 point) const
        {
            // WorldToScreen gives y up, while pointer events use y down. In a 600-pixel window,
            // screen y 100 becomes 500.
            const b2Vec2 screen = Layer(layer)->WorldToScreen(point);
            return b2Vec2(screen.x, float(m_Rig.windowHeight) - screen.y);
        }
        void Click(uint64_t layer, b2Vec2 point)
        {
            const b2Vec2 at = WindowPoint(layer, point);
            m_Rig.PointerPress(1, at.x, at.y);
            m_Rig.Frames(1);
            m_Rig.PointerRelease(1, at.x, at.y);
            m_Rig.Frames(1);
        }
        void ClickObject(uint64_t id)
        {
            const App::InstanceEntity* object = m_Rig.Object(id);
            // The click lands on the object's position on its own layer.
            Click(object->GetLayer()->GetId().GetValue(), object->GetPosition());
        }
        void Tap(int32_t key)
        {
            m_Rig.Press(key);
            m_Rig.Frames(1);
            m_Rig.Release(key);
            m_Rig.Frames(1);
        }
        // The pixel of the window at a point of a layer, after drawing.
        Rgba PixelAt(uint64_t layer, b2Vec2 point)
        {
            // Drawing first makes the pixel reflect the current state.
            m_Rig.Draw();
            const b2Vec2 screen = Layer(layer)->WorldToScreen(point);
            // The screen point is passed to Pixel without WindowPoint's flip. Flooring picks the
            // pixel that contains the point.
            return m_Rig.Pixel(int(std::floor(screen.x)), int(std::floor(screen.y)));
        }

        GameplayRig m_Rig;
        App::UiEdgeScreenContainer* m_Container = nullptr;
    };
}

TEST_F(DemoMenuExtrasTest, TheCreditsButtonOpensThePanelWhichShowsAndTakesTheFocusEscapeClosesIt)
{
    // Below the panel's lines, at the window's left edge.
    const b2Vec2 panelFoot(6.0f, 40.0f);
    // While the panel is closed, its spot must not show the backdrop colour.
    const Rgba before = PixelAt(First + DB::DemoMenuExtrasIds::PanelLayer, panelFoot);
    EXPECT_FALSE(Near(before, DB::DemoBackdropColour)) << Describe(before);
    EXPECT_FALSE(Layout(Panel)->IsVisible());

    ClickObject(Credits);
    m_Rig.Frames(12); // 0.2 s
    // Twelve frames let the open slide finish, so the offset is exactly -1.
    EXPECT_EQ(m_Container->GetOffset(), -1.0f);
    EXPECT_TRUE(Layout(Panel)->IsVisible());
    const Rgba open = PixelAt(First + DB::DemoMenuExtrasIds::PanelLayer, panelFoot);
    EXPECT_TRUE(Near(open, DB::DemoBackdropColour)) << Describe(open);
    // Opening the panel moves focus to its Website button.
    EXPECT_EQ(m_Rig.Level()->GetComponent<App::InputHelper>()->GetFocus(), m_Rig.Object(Website));
    // The menu layout's x offset equals the panel's width in units.
    EXPECT_FLOAT_EQ(Layout(Menu)->GetOffset().x, DB::DemoEdgePanelWidth) << "the menu is pushed aside";
    EXPECT_EQ(m_Rig.Object(Credits)->GetSpriteComponent()->GetAlpha(), 0.0f) << "the Credits button fades";
    // The heading and each line are drawn: along the middle of each text,
    // light letters over the dark face.
    m_Rig.Draw();
    const uint64_t panelLayer = First + DB::DemoMenuExtrasIds::PanelLayer;
    // Five consecutive ids from CreditLines are checked: the heading and the lines.
    for (uint64_t id = First + DB::DemoMenuExtrasIds::CreditLines; id < First + DB::DemoMenuExtrasIds::CreditLines + 5;
         ++id)
    {
        SCOPED_TRACE(id);
        const App::InstanceEntity* text = m_Rig.Object(id);
        ASSERT_TRUE(text && text->GetTextComponent());
        const b2AABB bounds = text->GetTextComponent()->GetTextBounds();
        // The scan runs along the middle row of the text's bounds.
        const float y = 0.5f * (bounds.lowerBound.y + bounds.upperBound.y);
        const b2Vec2 from = Layer(panelLayer)->WorldToScreen(b2Vec2(bounds.lowerBound.x, y));
        const b2Vec2 to = Layer(panelLayer)->WorldToScreen(b2Vec2(bounds.upperBound.x, y));
        int light = 0;
        for (int x = int(from.x); x < int(to.x); ++x)
        {
            // Both ends share one world y, so from.y serves the whole row.
            const Rgba pixel = m_Rig.Pixel(x, int(from.y));
            // A pixel counts as light when r + g + b exceeds 480, an average above 160. More than
            // 10 light pixels means words were drawn.
            light += pixel.r + pixel.g + pixel.b > 3 * 160;
        }
        EXPECT_GT(light, 10) << "the words of " << text->GetTextComponent()->GetText() << " are seen";
    }

    // Escape closes the panel. Focus returns to Credits and its sprite is fully opaque again.
    Tap(ZEngine::Keys::Escape);
    m_Rig.Frames(12);
    EXPECT_EQ(m_Container->GetOffset(), 0.0f);
    EXPECT_FALSE(Layout(Panel)->IsVisible());
    EXPECT_EQ(m_Rig.Level()->GetComponent<App::InputHelper>()->GetFocus(), m_Rig.Object(Credits));
    EXPECT_EQ(m_Rig.Object(Credits)->GetSpriteComponent()->GetAlpha(), 1.0f);
}

TEST_F(DemoMenuExtrasTest, ADragRightAcrossTheMenuOpensThePanel)
{
    // Past the 15-unit threshold and more than half the panel's width on.
    const b2Vec2 from = WindowPoint(MenuLayer, b2Vec2(-100.0f, -40.0f));
    // The span in window pixels is twice the distance in units because of UI scale 2. For a panel
    // 100 units wide, that is 2 × (15 + 60) = 150 pixels.
    const float to = from.x + 2.0f * (15.0f + 0.6f * DB::DemoEdgePanelWidth);
    m_Rig.PointerPress(1, from.x, from.y);
    m_Rig.Frames(1);
    for (int i = 1; i <= 20; ++i)
    {
        // Twenty steps, one per frame, make the game see a drag rather than a jump.
        m_Rig.PointerMove(1, from.x + (to - from.x) * float(i) / 20.0f, from.y);
        m_Rig.Frames(1);
    }
    // Before release, the panel must already follow the finger past halfway.
    EXPECT_LT(m_Container->GetOffset(), -0.5f);
    m_Rig.PointerRelease(1, to, from.y);
    // Release lets the panel settle fully open.
    m_Rig.Frames(12);
    EXPECT_EQ(m_Container->GetOffset(), -1.0f);
    const Rgba open = PixelAt(First + DB::DemoMenuExtrasIds::PanelLayer, b2Vec2(6.0f, 40.0f));
    EXPECT_TRUE(Near(open, DB::DemoBackdropColour)) << Describe(open);
}

TEST_F(DemoMenuExtrasTest, TheWebsiteButtonAsksThePlatformForTheLinkOfTheStringLibrary)
{
    FenmoorTest::RecordingPlatformSupport* platform = FenmoorTest::RecordingPlatformSupport::Current();
    ASSERT_NE(platform, nullptr);
    // openableUrls lists the links the platform accepts.
    platform->openableUrls = {"https://example.org/fenmoor"};
    // The Website button is on the panel, so the panel is opened first.
    ClickObject(Credits);
    m_Rig.Frames(12);
    ASSERT_EQ(m_Container->GetOffset(), -1.0f);

    ClickObject(Website);
    // The link must be opened exactly once, with the string the test gave.
    EXPECT_EQ(platform->openedUrls, std::vector<std::string>{"https://example.org/fenmoor"});
    ClickObject(Website);
    EXPECT_EQ(platform->openedUrls.size(), 2u) << "each press opens it again";
    EXPECT_EQ(m_Container->GetOffset(), -1.0f) << "the panel stays open";
}

TEST_F(DemoMenuExtrasTest, CornerButtonsKeepToTheirCornersWhenTheWindowChangesSize)
{
    struct Size
    {
        unsigned width, height;
    };
    // UI scales 2, 2, 1.5 and 2 again: views of 640 x 360, 512 x 384,
    // 426.7 x 320 and 400 x 300 units.
    const Size sizes[] = {{1280, 720}, {1024, 768}, {640, 480}, {800, 600}};
    const float m = DB::DemoCornerMargin;
    for (const Size& size : sizes)
    {
        SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
        // Resizing through SFML stands in for the user changing the window.
        sf::RenderWindow& window = m_Rig.App().GL().Window();
        window.setSize(sf::Vector2u(size.width, size.height));
        // The window's drawing surface follows once the display has
        // answered.
        ASSERT_TRUE(m_Rig.FramesUntil([&] {
            sf::Event event;
            while (window.pollEvent(event))
            {
            }
            window.display();
            return window.getSize() == sf::Vector2u(size.width, size.height);
        }, 60));
        // The app learns the new size. The rig's own sizes also change so that WindowPoint and the
        // pixel reads use the new height.
        m_Rig.App().App().Resize(float(size.width), float(size.height));
        m_Rig.windowWidth = size.width;
        m_Rig.windowHeight = size.height;
        m_Rig.Frames(1);

        // The view is in menu units, so the margins are compared in units.
        const b2AABB view = Layer(MenuLayer)->GetViewRect();
        const b2AABB credits = m_Rig.Object(Credits)->GetBounds();
        const b2AABB achievements = m_Rig.Object(Achievements)->GetBounds();
        const b2AABB signIn = m_Rig.Object(SignIn)->GetBounds();
        // Credits sits at the bottom-left, inset by the margin on both axes, with a fixed width.
        EXPECT_NEAR(credits.lowerBound.x, view.lowerBound.x + m, 0.01f);
        EXPECT_NEAR(credits.lowerBound.y, view.lowerBound.y + m, 0.01f);
        EXPECT_NEAR(credits.upperBound.x - credits.lowerBound.x, DB::DemoCreditsButtonWidth, 0.01f);
        // Sign-in sits at the bottom-right. Achievements is stacked one margin above it.
        EXPECT_NEAR(signIn.upperBound.x, view.upperBound.x - m, 0.01f);
        EXPECT_NEAR(signIn.lowerBound.y, view.lowerBound.y + m, 0.01f);
        EXPECT_NEAR(achievements.upperBound.x, view.upperBound.x - m, 0.01f);
        EXPECT_NEAR(achievements.lowerBound.y, signIn.upperBound.y + m, 0.01f);
        EXPECT_NEAR(signIn.upperBound.y - signIn.lowerBound.y, DB::DemoCornerButtonHeight, 0.01f);

        // Seen: each plate's face just inside its outer end, black in the
        // margin beyond it.
        const float y = credits.lowerBound.y + 0.5f * DB::DemoCornerButtonHeight;
        // The face is sampled 4 units inside the outer edge, and the margin 2 units into the
        // border.
        const Rgba creditsFace = PixelAt(MenuLayer, b2Vec2(credits.lowerBound.x + 4.0f, y));
        EXPECT_TRUE(Near(creditsFace, DB::DemoButtonFace, 6)) << Describe(creditsFace);
        const Rgba leftMargin = PixelAt(MenuLayer, b2Vec2(view.lowerBound.x + 2.0f, y));
        EXPECT_TRUE(Near(leftMargin, DB::Rgba8{0, 0, 0, 255})) << Describe(leftMargin);
        const Rgba signInFace = PixelAt(MenuLayer, b2Vec2(signIn.upperBound.x - 4.0f, y));
        // Sign-in's face is only required to differ from black by more than 10 per channel.
        EXPECT_FALSE(Near(signInFace, DB::Rgba8{0, 0, 0, 255}, 10)) << Describe(signInFace);
        const Rgba rightMargin = PixelAt(MenuLayer, b2Vec2(view.upperBound.x - 2.0f, y));
        EXPECT_TRUE(Near(rightMargin, DB::Rgba8{0, 0, 0, 255})) << Describe(rightMargin);
    }
}

TEST_F(DemoMenuExtrasTest, CornerButtonsSlideWithTheMenuWhenThePanelPushesItAside)
{
    // Credits' position is in the menu's own units, which do not change when the panel opens.
    const float creditsX = m_Rig.Object(Credits)->GetPosition().x;
    const b2Vec2 before = WindowPoint(MenuLayer, m_Rig.Object(Achievements)->GetPosition());
    ClickObject(Credits);
    m_Rig.Frames(12);
    ASSERT_EQ(m_Container->GetOffset(), -1.0f);
    EXPECT_FLOAT_EQ(m_Rig.Object(Credits)->GetPosition().x, creditsX) << "unmoved in the menu's own units";
    const b2Vec2 after = WindowPoint(MenuLayer, m_Rig.Object(Achievements)->GetPosition());
    // The window shift is twice the panel width because of UI scale 2.
    EXPECT_NEAR(after.x - before.x, 2.0f * DB::DemoEdgePanelWidth, 0.5f) << "pushed aside with the menu";
}

TEST_F(DemoMenuExtrasTest, OnTheDesktopTheAchievementButtonsShowDisabledAndIgnoreClicks)
{
    for (uint64_t id : {Achievements, SignIn})
    {
        SCOPED_TRACE(id);
        // On the desktop, both buttons are disabled and show the "disabled" animation.
        EXPECT_FALSE(Button(id)->IsEnabled());
        EXPECT_EQ(m_Rig.Shown(id), "disabled");
    }
    // The object at SignIn + 1 is the button's caption text.
    const App::TextComponent* caption = m_Rig.Object(SignIn + 1)->GetTextComponent();
    EXPECT_EQ(caption->GetText(), "Sign in");
    // The caption's alpha must be 0.5 to within one 8-bit step.
    EXPECT_NEAR(caption->GetAlpha(), 0.5f, 1.0f / 255.0f);

    // Greyed and half seen over the black: neither the enabled face nor
    // as blue as it.
    const App::InstanceEntity* achievements = m_Rig.Object(Achievements);
    // The face is sampled 4 units inside the right edge, at the button's centre height.
    const b2Vec2 face(achievements->GetBounds().upperBound.x - 4.0f, achievements->GetPosition().y);
    const Rgba disabled = PixelAt(MenuLayer, face);
    EXPECT_FALSE(Near(disabled, DB::DemoButtonFace, 20)) << Describe(disabled);
    // The disabled blue excess over red must be under half of the enabled face's excess.
    EXPECT_LT(int(disabled.b) - int(disabled.r), (DB::DemoButtonFace.b - DB::DemoButtonFace.r) / 2)
        << Describe(disabled);

    // A press would add a sound. An unchanged count shows that neither click was taken.
    const std::size_t sounds = m_Rig.Sounds().size();
    ClickObject(Achievements);
    ClickObject(SignIn);
    m_Rig.Frames(2);
    EXPECT_EQ(m_Rig.Sounds().size(), sounds) << "no press sound: no press";
    EXPECT_EQ(m_Rig.Shown(Achievements), "disabled");
    // The clicks also leave the panel closed.
    EXPECT_EQ(m_Container->GetOffset(), 0.0f);
}
