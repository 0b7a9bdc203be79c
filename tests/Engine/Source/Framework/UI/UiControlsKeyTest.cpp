// The controls screen in the running game: slots that show a binding of an
// action and buttons that capture a new one behind a help screen, or clear
// one with Delete or Backspace while focused.
#include "SettingsRig.h"

#include "Framework/Behaviours/InputAction.h"
#include "Framework/Behaviours/InputHelper.h"
#include "Framework/Components/TextComponent.h"
#include "Framework/UI/Controls/UiControlsKeyButton.h"
#include "Framework/UI/UiScreenManager.h"
#include "ZEngine/Input/InputCodes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

using FenmoorTest::Behaviour;
using FenmoorTest::ButtonMenu;
using FenmoorTest::MenuSketch;
using FenmoorTest::SettingsRig;
namespace DB = Fenmoor::DataBuilder;

namespace
{
    constexpr uint64_t Help = 100;
    constexpr uint64_t LeftSlot = 1000;  // "left", slot 1
    constexpr uint64_t OtherSlot = 1100; // "up", slot 0
    constexpr int32_t K = 'k';

    class UiControlsKeyTest : public testing::Test
    {
    protected:
        void SetUp() override
        {
            FENMOOR_REQUIRE_DISPLAY();
            if (!Start(m_Rig))
                GTEST_SKIP() << "no X display";
            m_Left = m_Rig.Helper()->FindAction("left");
            m_Up = m_Rig.Helper()->FindAction("up");
            ASSERT_NE(m_Left, nullptr);
        }

        // The help screen and the two slots' buttons.
        static bool Start(SettingsRig& rig)
        {
            ButtonMenu menu;
            menu.AddScreen(Help);
            AddSlot(menu, LeftSlot, 200.0f, "left", 1);
            AddSlot(menu, OtherSlot, 100.0f, "up", 0);
            return rig.StartSettings(menu);
        }

        static void AddSlot(ButtonMenu& menu, uint64_t id, float y, const char* action, int index)
        {
            const DB::Properties slot = {{"key", action}, {"index", std::to_string(index)}};
            DB::Properties button = slot;
            button.push_back({"helpScreen", std::to_string(Help)});
            menu.AddButton(id, MenuSketch::MainLayer, 200.0f, y, 120.0f, 40.0f,
                           {Behaviour(id + 1, "UiButtonBehaviour"), Behaviour(id + 2, "UiControlsKeyButton", button),
                            Behaviour(id + 3, "UiControlsKeyBehaviour", slot)},
                           {}, 3);
        }

        std::string Shown(uint64_t id) { return Shown(m_Rig, id); }
        static std::string Shown(SettingsRig& rig, uint64_t id) { return rig.Object(id)->GetTextComponent()->GetText(); }

        void Focus(uint64_t id)
        {
            m_Rig.App().App().SetKeyboardActive(true);
            m_Rig.Helper()->SetFocus(m_Rig.Object(id));
            m_Rig.Frames(1);
            ASSERT_EQ(m_Rig.Helper()->GetActiveFocus(), m_Rig.Object(id));
        }

        // Owned, so that a test can end the game and start it again.
        std::unique_ptr<SettingsRig> m_Owned = std::make_unique<SettingsRig>();
        SettingsRig& m_Rig = *m_Owned;
        App::InputAction* m_Left = nullptr;
        App::InputAction* m_Up = nullptr;
    };
}

TEST_F(UiControlsKeyTest, ACaptureTakesTheFirstKeyAfterTheHelpScreenArrived)
{
    EXPECT_EQ(Shown(LeftSlot), m_Left->GetBindingName(1));
    m_Rig.Click(1, 200.0f, 200.0f);
    m_Rig.Frames(1); // the request takes effect at the start of the next frame
    ASSERT_EQ(m_Rig.Manager()->GetScreen(0), m_Rig.Layout(Help));
    ASSERT_FALSE(m_Rig.Manager()->IsIdle()) << "the push is still running";
    m_Rig.Tap(K);
    EXPECT_NE(m_Left->GetBindingName(1), "K") << "a key during the push is not taken";

    ASSERT_TRUE(m_Rig.FramesUntil([&] { return m_Rig.Manager()->IsIdle(); }));
    m_Rig.Press(K);
    m_Rig.Frames(1);
    m_Rig.Release(K);
    m_Rig.Frames(1);
    EXPECT_EQ(m_Left->GetBindingName(1), "K");
    EXPECT_EQ(Shown(LeftSlot), "K");
    EXPECT_NE(m_Rig.Committed("input/left/1/type"), "<none>") << "saved at once";
    m_Rig.Frames(30);
    EXPECT_EQ(m_Rig.Manager()->GetStackSize(), 0) << "the help screen is gone";
}

TEST_F(UiControlsKeyTest, EscapeDuringACaptureKeepsTheOldBinding)
{
    const std::string before = m_Left->GetBindingName(1);
    m_Rig.Click(1, 200.0f, 200.0f);
    m_Rig.Frames(1);
    ASSERT_EQ(m_Rig.Manager()->GetScreen(0), m_Rig.Layout(Help));
    ASSERT_TRUE(m_Rig.FramesUntil([&] { return m_Rig.Manager()->IsIdle(); }));
    m_Rig.Tap(ZEngine::Keys::Escape);
    m_Rig.Frames(30);
    EXPECT_EQ(m_Left->GetBindingName(1), before);
    EXPECT_EQ(m_Rig.Manager()->GetStackSize(), 0);
}

TEST_F(UiControlsKeyTest, DeleteAndBackspaceClearOnlyTheFocusedSlot)
{
    const std::string up = m_Up->GetBindingName(0);
    ASSERT_NE(up, "None");
    m_Rig.Tap(ZEngine::Keys::Backspace);
    m_Rig.Tap(ZEngine::Keys::Delete);
    EXPECT_EQ(m_Up->GetBindingName(0), up) << "no focus, nothing cleared";

    Focus(OtherSlot);
    m_Rig.Tap(ZEngine::Keys::Backspace);
    EXPECT_EQ(m_Up->GetBindingName(0), "None");
    m_Rig.Frames(1);
    EXPECT_EQ(Shown(OtherSlot), "None");
}

TEST_F(UiControlsKeyTest, ABindingMadeWithTheButtonHoldsAfterTheProjectIsStartedAgainOnTheSameFolder)
{
    const std::string before = m_Left->GetBindingName(1);
    ASSERT_NE(before, "K");
    m_Rig.Click(1, 200.0f, 200.0f);
    m_Rig.Frames(1);
    ASSERT_TRUE(m_Rig.FramesUntil([&] { return m_Rig.Manager()->IsIdle(); }));
    m_Rig.Tap(K);
    ASSERT_TRUE(m_Rig.FramesUntil([&] { return m_Rig.Manager()->GetStackSize() == 0; }));
    ASSERT_EQ(m_Left->GetBindingName(1), "K");
    const std::filesystem::path data = m_Rig.DataDir();
    m_Owned.reset();

    SettingsRig again;
    again.dataDir = data;
    ASSERT_TRUE(Start(again));
    App::InputAction* left = again.Helper()->FindAction("left");
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->GetBindingName(1), "K");
    EXPECT_EQ(Shown(again, LeftSlot), "K");
    EXPECT_NE(again.Committed("input/left/1/type"), "<none>");

    // The restored binding drives the action.
    EXPECT_FALSE(left->IsDown());
    again.Press(K);
    again.Frames(1);
    EXPECT_TRUE(left->IsDown()) << "K presses \"left\"";
    again.Release(K);
    again.Frames(1);
    EXPECT_FALSE(left->IsDown());
}
