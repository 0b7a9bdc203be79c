// The link and exit buttons in the running game, over a platform support
// that records what it is asked: which candidate link is opened, and that a
// press asks the platform to end the program.
#include "SettingsRig.h"

#include "Framework/Entities/InstanceEntity.h"
#include "Framework/UI/Actions/UiOpenUrlBehaviour.h"
#include "ZEngine/Input/InputCodes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using FenmoorTest::Behaviour;
using FenmoorTest::ButtonMenu;
using FenmoorTest::MenuSketch;
using FenmoorTest::SettingsRig;
using Strings = std::vector<std::string>;
namespace DB = Fenmoor::DataBuilder;

namespace
{
    // Record ids are derived from the button ids: + 1 for the UiButtonBehaviour and + 2 for the
    // action behaviour.
    constexpr uint64_t Link = 1000;
    constexpr uint64_t Exit = 1100;

    class UiOpenUrlAndExitTest : public testing::Test
    {
    protected:
        void SetUp() override { FENMOOR_REQUIRE_DISPLAY(); }

        // A link button (200, 300) with properties, an exit button (200, 100).
        void Start(DB::Properties link)
        {
            // The link button sits at (200, 300) and the exit button at (200, 100), so each click
            // position below reaches only one of them.
            ButtonMenu menu;
            menu.AddButton(Link, MenuSketch::MainLayer, 200.0f, 300.0f, 100.0f, 40.0f,
                           {Behaviour(Link + 1, "UiButtonBehaviour"), Behaviour(Link + 2, "UiOpenUrlBehaviour", link)});
            menu.AddButton(Exit, MenuSketch::MainLayer, 200.0f, 100.0f, 100.0f, 40.0f,
                           {Behaviour(Exit + 1, "UiButtonBehaviour"), Behaviour(Exit + 2, "UiExitGameBehaviour")});
            if (!m_Rig.StartSettings(menu))
                GTEST_SKIP() << "no X display";
            // Platform() is the recording platform; its openableUrls, openedUrls and exits are
            // what the tests check.
            ASSERT_NE(m_Rig.Platform(), nullptr);
        }

        // GetLinks returns the candidate list in the order the links are tried.
        Strings Links() const { return m_Rig.Object(Link)->FindComponent<App::UiOpenUrlBehaviour>()->GetLinks(); }

        SettingsRig m_Rig;
    };
}

TEST_F(UiOpenUrlAndExitTest, CandidatesRunFromUrlToTheFirstGap)
{
    struct Case
    {
        DB::Properties properties;
        Strings links;
    };
    const Case cases[] = {
        {{{"url", "https://a"}, {"url2", "https://b"}, {"url4", "https://d"}}, {"https://a", "https://b"}},
        {{{"url2", "https://b"}}, {}},
        {{{"url1", "https://x"}, {"url", "https://a"}, {"url3", "https://c"}}, {"https://a"}},
        {{{"url", "LINK"}, {"url2", "MISSING"}, {"lookupString", "1"}}, {"https://example.org/en", "???"}},
    };
    for (const Case& c : cases)
    {
        // Each row gets its own rig. The button has no UiButtonBehaviour here, because only the
        // candidate list is checked.
        SettingsRig rig;
        ButtonMenu menu;
        menu.AddButton(Link, MenuSketch::MainLayer, 200.0f, 300.0f, 100.0f, 40.0f,
                       {Behaviour(Link + 2, "UiOpenUrlBehaviour", c.properties)});
        if (!rig.StartSettings(menu))
            GTEST_SKIP() << "no X display";
        EXPECT_EQ(c.links, rig.Object(Link)->FindComponent<App::UiOpenUrlBehaviour>()->GetLinks());
    }
}

TEST_F(UiOpenUrlAndExitTest, TheFirstLinkThePlatformAcceptsIsOpenedAtEachPress)
{
    Start({{"url", "https://example.org/refused"}, {"url2", "https://example.org/fallback"}, {"url3", "https://c"}});
    // The first candidate is refused, so the press falls through to the second. The third is
    // openable too, but it is not reached once the second opens.
    m_Rig.Platform()->openableUrls = {"https://example.org/fallback", "https://c"};
    m_Rig.Click(1, 200.0f, 300.0f);
    EXPECT_EQ(Strings{"https://example.org/fallback"}, m_Rig.Platform()->openedUrls);
    // A second press runs through the same list again and opens the fallback a second time.
    m_Rig.Click(1, 200.0f, 300.0f);
    EXPECT_EQ(2u, m_Rig.Platform()->openedUrls.size()) << "nothing remembers the last press";

    // A platform that refuses them all opens nothing.
    m_Rig.Platform()->openableUrls.clear();
    m_Rig.Platform()->openedUrls.clear();
    // When no candidate is accepted, the press opens nothing, and the link button does not ask the
    // platform to exit either.
    m_Rig.Click(1, 200.0f, 300.0f);
    EXPECT_TRUE(m_Rig.Platform()->openedUrls.empty());
    EXPECT_EQ(0, m_Rig.Platform()->exits);
}

TEST_F(UiOpenUrlAndExitTest, TheExitButtonAsksThePlatformToEndByPointerOrByAccept)
{
    Start({});
    m_Rig.Click(1, 200.0f, 100.0f);
    EXPECT_EQ(1, m_Rig.Platform()->exits);
    // The accept key only works with the keyboard active and the exit button focused. The frame
    // lets the focus take effect before Return is tapped.
    m_Rig.App().App().SetKeyboardActive(true);
    m_Rig.Helper()->SetFocus(m_Rig.Object(Exit));
    m_Rig.Frames(1);
    m_Rig.Tap(ZEngine::Keys::Return);
    EXPECT_EQ(2, m_Rig.Platform()->exits);
    // Neither exit press opened a link.
    EXPECT_TRUE(m_Rig.Platform()->openedUrls.empty());
}
