// The language buttons in the running game: the choice stored and applied,
// and the level built again behind a fade so that its texts are made anew in
// the new language, whether or not the project lists the level under its
// main layout's id.
#include "LogCapture.h"
#include "SettingsRig.h"

#include "Framework/Components/TextComponent.h"
#include "Framework/Entities/InstanceEntity.h"
#include "Framework/Runtime/FadeTask.h"
#include "Framework/Runtime/ProjectRuntime.h"

#include <gtest/gtest.h>

#include <string>

using FenmoorTest::Behaviour;
using FenmoorTest::ButtonMenu;
using FenmoorTest::MenuSketch;
using FenmoorTest::SettingsRig;

namespace
{
    constexpr uint64_t German = 1000;
    constexpr uint64_t FrenchOrGerman = 1100;
    constexpr uint64_t System = 1200;
    constexpr uint64_t Greeting = 1900;

    class UiLanguageChangeButtonTest : public testing::Test
    {
    protected:
        void SetUp() override { FENMOOR_REQUIRE_DISPLAY(); }

        // Language buttons "de" (200, 300), "fr,de" (200, 200) and ""
        // (200, 100), and a text of the key "GREETING"; the menu's entry id
        // is entryId (its main layout's is 10).
        void Start(uint64_t entryId)
        {
            ButtonMenu menu;
            const std::pair<uint64_t, const char*> buttons[] = {{German, "de"}, {FrenchOrGerman, "fr,de"}, {System, ""}};
            float y = 300.0f;
            for (const auto& [id, language] : buttons)
            {
                menu.AddButton(id, MenuSketch::MainLayer, 200.0f, y, 100.0f, 40.0f,
                               {Behaviour(id + 1, "UiButtonBehaviour"),
                                Behaviour(id + 2, "UiLanguageChangeButton", {{"language", language}})});
                y -= 100.0f;
            }
            menu.AddButton(Greeting, MenuSketch::MainLayer, 60.0f, 380.0f, 100.0f, 20.0f, {}, {{"text", "GREETING"}}, 3);
            if (!m_Rig.StartSettings(menu, {}, 2, entryId))
                GTEST_SKIP() << "no X display";
        }

        std::string Greeted() const
        {
            const App::InstanceEntity* text = m_Rig.Object(Greeting);
            return text && text->GetTextComponent() ? text->GetTextComponent()->GetText() : "<no text>";
        }

        std::string Language() const { return m_Rig.Level()->GetLanguageCode(); }

        // Clicks the button at y and follows the reload: the frames the
        // screen spent between clear and covered, -1 when no level was
        // built within two seconds.
        int ClickAndReload(float y)
        {
            const std::size_t builds = m_Rig.Builds().size();
            m_Rig.Click(1, 200.0f, y);
            int darkening = 0;
            for (int frame = 0; frame < 120; ++frame)
            {
                if (m_Rig.Builds().size() > builds)
                {
                    m_Rig.FramesUntil([this] { return m_Rig.Project()->GetFadeTask()->GetColour().a == 0.0f; });
                    return darkening;
                }
                m_Rig.Frames(1);
                const float alpha = m_Rig.Project()->GetFadeTask()->GetColour().a;
                darkening += alpha > 0.0f && alpha < 1.0f ? 1 : 0;
            }
            return -1;
        }

        SettingsRig m_Rig;
    };
}

TEST_F(UiLanguageChangeButtonTest, AChoiceIsCommittedAndTheLevelIsBuiltAgainInIt)
{
    // The project lists the menu as 500, not under its main layout's id 10.
    Start(500);
    EXPECT_EQ("Hello", Greeted());
    FenmoorTest::LogCapture log;
    // 0.35 s of 1/60 s steps to black, the last of them reaching it.
    EXPECT_NEAR(21, ClickAndReload(300.0f) + 1, 1);
    EXPECT_EQ("de", m_Rig.Committed("localeOverride"));
    EXPECT_EQ("de", Language());
    EXPECT_EQ("Hallo", Greeted()) << "made anew in German";
    EXPECT_EQ(0, log.Count(2) + log.Count(3)) << "no \"no such level\"";

    // The language in use, chosen again: stored, committed and rebuilt all the same.
    EXPECT_NE(-1, ClickAndReload(300.0f));
    EXPECT_EQ("Hallo", Greeted());
}

TEST_F(UiLanguageChangeButtonTest, ALevelListedUnderItsMainLayoutsIdIsLoadedByThatId)
{
    Start(MenuSketch::Main);
    FenmoorTest::LogCapture log;
    EXPECT_NE(-1, ClickAndReload(300.0f));
    EXPECT_EQ("Hallo", Greeted());
    EXPECT_EQ(0, log.Count(2) + log.Count(3));
}

TEST_F(UiLanguageChangeButtonTest, TheFirstKnownLanguageOfAListWinsAndAnEmptyChoiceGoesBackToTheSystems)
{
    Start(500);
    EXPECT_NE(-1, ClickAndReload(200.0f));
    EXPECT_EQ("fr,de", m_Rig.Committed("localeOverride"));
    EXPECT_EQ("de", Language()) << "no French texts";
    EXPECT_EQ("Hallo", Greeted());

    EXPECT_NE(-1, ClickAndReload(100.0f));
    EXPECT_EQ("", m_Rig.Committed("localeOverride")) << "the empty choice is what is stored";
    EXPECT_EQ("en", Language()) << "the application's languages";
    EXPECT_EQ("Hello", Greeted());
}
