// The controls screen in the running game: slots that show a binding of an
// action and buttons that capture a new one behind a help screen, or clear
// one with Delete or Backspace while focused; an index that is no slot of
// its action does none of that.
#include "LogCapture.h"
#include "SettingsRig.h"

#include "Framework/Behaviours/InputAction.h"
#include "Framework/Behaviours/InputHelper.h"
#include "Framework/Components/TextComponent.h"
#include "Framework/Runtime/LevelRuntime.h"
#include "Framework/Settings/PersistentData.h"
#include "Framework/UI/Controls/UiControlsKeyButton.h"
#include "Framework/UI/UiScreenManager.h"
#include "ZEngine/Input/InputCodes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

using FenmoorTest::Behaviour;
using FenmoorTest::ButtonMenu;
using FenmoorTest::MenuSketch;
using FenmoorTest::SettingsRig;
namespace DB = Fenmoor::DataBuilder;

namespace
{
    // The help screen's id, which each slot's button names in its helpScreen property; after a
    // click the tests expect this layout at the top of the screen stack.
    constexpr uint64_t Help = 100;
    constexpr uint64_t LeftSlot = 1000;  // "left", slot 1
    constexpr uint64_t OtherSlot = 1100; // "up", slot 0
    // Tapped as the new binding; the tests then expect the binding name "K".
    constexpr int32_t K = 'k';

    // A slot at (200, y): its button (with the help screen) and its display.
    void AddSlot(ButtonMenu& menu, uint64_t id, float y, const char* action, int32_t index)
    {
        // The display and the button share the action name and the slot index; the index goes in
        // as text, so -1 and 2147483647 reach the behaviours unchanged.
        const DB::Properties slot = {{"key", action}, {"index", std::to_string(index)}};
        // Only the button gets the helpScreen property, so only the button pushes the help screen.
        DB::Properties button = slot;
        button.push_back({"helpScreen", std::to_string(Help)});
        // A button 120 by 40 at (200, y), whose three behaviours take the ids id + 1 to id + 3;
        // each slot therefore uses four ids from its own id up.
        menu.AddButton(id, MenuSketch::MainLayer, 200.0f, y, 120.0f, 40.0f,
                       {Behaviour(id + 1, "UiButtonBehaviour"), Behaviour(id + 2, "UiControlsKeyButton", button),
                        Behaviour(id + 3, "UiControlsKeyBehaviour", slot)},
                       {}, 3);
    }

    // Reads the slot's display text, which is what the tests compare with binding names.
    std::string ShownOn(SettingsRig& rig, uint64_t id) { return rig.Object(id)->GetTextComponent()->GetText(); }

    // The focus shows (and Delete and Backspace are heard) only while no
    // screen is on the move.
    void FocusOn(SettingsRig& rig, uint64_t id)
    {
        ASSERT_TRUE(rig.FramesUntil([&] { return rig.Manager()->IsIdle(); }));
        // Keyboard mode is switched on before the focus is set, and the assert below checks after
        // one frame that the focus has taken.
        rig.App().App().SetKeyboardActive(true);
        rig.Helper()->SetFocus(rig.Object(id));
        rig.Frames(1);
        ASSERT_EQ(rig.Helper()->GetActiveFocus(), rig.Object(id));
    }

    // The settings game with two slots: "left" slot 1 at y 200, which the clicks at (200, 200)
    // hit, and "up" slot 0 at y 100.
    class UiControlsKeyTest : public testing::Test
    {
    protected:
        void SetUp() override
        {
            FENMOOR_REQUIRE_DISPLAY();
            // StartSettings returns false when the game cannot start, and the test is then skipped
            // rather than failed.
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

        std::string Shown(uint64_t id) { return ShownOn(m_Rig, id); }

        void Focus(uint64_t id) { FocusOn(m_Rig, id); }

        // Owned, so that a test can end the game and start it again.
        std::unique_ptr<SettingsRig> m_Owned = std::make_unique<SettingsRig>();
        // Refers to the object in m_Owned, so after m_Owned.reset() a test must not touch m_Rig
        // again.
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
    // The push must still be running so that the tap below falls inside it.
    ASSERT_FALSE(m_Rig.Manager()->IsIdle()) << "the push is still running";
    m_Rig.Tap(K);
    EXPECT_NE(m_Left->GetBindingName(1), "K") << "a key during the push is not taken";

    // Only once the help screen has fully arrived is a key taken as the new binding.
    ASSERT_TRUE(m_Rig.FramesUntil([&] { return m_Rig.Manager()->IsIdle(); }));
    m_Rig.Press(K);
    m_Rig.Frames(1);
    m_Rig.Release(K);
    m_Rig.Frames(1);
    EXPECT_EQ(m_Left->GetBindingName(1), "K");
    EXPECT_EQ(Shown(LeftSlot), "K");
    EXPECT_NE(m_Rig.Committed("input/left/1/type"), "<none>") << "saved at once";
    // Thirty frames are enough for the help screen to leave the stack after the capture.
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
    // Escape ends the capture without binding it, and the help screen still goes.
    m_Rig.Tap(ZEngine::Keys::Escape);
    m_Rig.Frames(30);
    EXPECT_EQ(m_Left->GetBindingName(1), before);
    EXPECT_EQ(m_Rig.Manager()->GetStackSize(), 0);
}

TEST_F(UiControlsKeyTest, DeleteAndBackspaceClearOnlyTheFocusedSlot)
{
    const std::string up = m_Up->GetBindingName(0);
    // The slot must start bound, or clearing it would not be seen.
    ASSERT_NE(up, "None");
    // With nothing focused, neither key may clear a binding.
    m_Rig.Tap(ZEngine::Keys::Backspace);
    m_Rig.Tap(ZEngine::Keys::Delete);
    EXPECT_EQ(m_Up->GetBindingName(0), up) << "no focus, nothing cleared";

    Focus(OtherSlot);
    m_Rig.Tap(ZEngine::Keys::Backspace);
    // The binding is cleared within the tap, but the display only reads "None" after one more
    // frame.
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
    // Taken before the reset, because the rig holding it is then destroyed.
    const std::filesystem::path data = m_Rig.DataDir();
    // Ends the game, which must leave its bindings in the data folder.
    m_Owned.reset();

    SettingsRig again;
    again.dataDir = data;
    // The same menu on the same folder, so any difference can only come from the saved data.
    ASSERT_TRUE(Start(again));
    App::InputAction* left = again.Helper()->FindAction("left");
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->GetBindingName(1), "K");
    EXPECT_EQ(ShownOn(again, LeftSlot), "K");
    EXPECT_NE(again.Committed("input/left/1/type"), "<none>");

    // The restored binding drives the action.
    EXPECT_FALSE(left->IsDown());
    // Pressing K for a frame must set "left" down, and releasing it must clear it, proving that
    // the loaded binding is live and not only displayed.
    again.Press(K);
    again.Frames(1);
    EXPECT_TRUE(left->IsDown()) << "K presses \"left\"";
    again.Release(K);
    again.Frames(1);
    EXPECT_FALSE(left->IsDown());
}

namespace
{
    // A slot's index on the controls screen: only an action's rebindable
    // slots are slots, not the fixed keys after them (Escape is the fourth
    // binding of "cancel", Return and Enter the fourth and fifth of
    // "accept").
    struct SlotCase
    {
        const char* action;
        int32_t index;
        const char* shown;
    };
    // Only indices 0 to 2 are slots; -1, 3, 4 and 2147483647 are the four others, which explains
    // the count of 2 * 4 warnings below.
    const SlotCase SlotCases[] = {
        {"accept", -1, "None"},      {"accept", 0, "E"},    {"left", 2, "Joy X-"},
        {"cancel", 3, "None"},       {"accept", 4, "None"}, {"accept", 2147483647, "None"},
    };
    constexpr uint64_t FirstCase = 2000; // the slots' objects, 100 apart

    // Case i's row: 40, 100, 160 and so on up to 340 for the sixth, 60 apart so that the 40-high
    // buttons never overlap.
    float CaseY(std::size_t i) { return 40.0f + 60.0f * static_cast<float>(i); }

    // Every key under "input/" in the persistent data, compared before and after to show that a
    // non-slot wrote nothing.
    std::set<std::string> StoredBindings(SettingsRig& rig)
    {
        std::set<std::string> keys;
        rig.Level()->GetPersistentData()->GetKeysWithPrefix("input/", keys);
        return keys;
    }

    // The names of the three rebindable slots, 0 to 2.
    std::vector<std::string> SlotNames(const App::InputAction& action)
    {
        return {action.GetBindingName(0), action.GetBindingName(1), action.GetBindingName(2)};
    }
}

TEST(UiControlsKeySlotsTest, AnIndexThatIsNoSlotShowsNoneAndNeitherClearsNorBinds)
{
    FENMOOR_REQUIRE_DISPLAY();
    // Captures the log before the game starts, since the warnings come out while the slots are
    // built.
    FenmoorTest::LogCapture log;
    SettingsRig rig;
    ButtonMenu menu;
    menu.AddScreen(Help);
    for (std::size_t i = 0; i < std::size(SlotCases); ++i)
        AddSlot(menu, FirstCase + 100 * i, CaseY(i), SlotCases[i].action, SlotCases[i].index);
    if (!rig.StartSettings(menu))
        GTEST_SKIP() << "no X display";
    int warned = 0;
    for (const ZLog::LogEntry& entry : log.entries)
        warned += entry.message.find("not a rebindable slot") != std::string::npos ? 1 : 0;
    // Each non-slot warns once from its button and once from its display.
    EXPECT_EQ(warned, 2 * 4) << "one line for each button and display of the four other indices";

    for (std::size_t i = 0; i < std::size(SlotCases); ++i)
    {
        const SlotCase& c = SlotCases[i];
        SCOPED_TRACE(std::string(c.action) + " " + std::to_string(c.index));
        const uint64_t id = FirstCase + 100 * i;
        App::InputAction* action = rig.Helper()->FindAction(c.action);
        ASSERT_NE(action, nullptr);
        const bool isSlot = c.index >= 0 && c.index <= 2;
        // Taken before any key is pressed, for the comparisons after Backspace in the non-slot
        // cases.
        const std::vector<std::string> names = SlotNames(*action);
        const int count = action->GetBindingCount();
        const std::set<std::string> stored = StoredBindings(rig);
        EXPECT_EQ(ShownOn(rig, id), c.shown);

        FocusOn(rig, id);
        rig.Tap(ZEngine::Keys::Delete);
        if (isSlot)
        {
            EXPECT_EQ(action->GetBindingName(c.index), "None") << "Delete";
        }

        // The help screen comes either way; without a slot it goes again as
        // soon as it has arrived, and the key after it is not taken.
        rig.Click(1, 200.0f, CaseY(i));
        rig.Frames(1);
        EXPECT_EQ(rig.Manager()->GetScreen(0), rig.Layout(Help));
        // For a slot the capture waits until the help screen has arrived; for a non-slot the help
        // screen leaves by itself.
        if (isSlot)
        {
            ASSERT_TRUE(rig.FramesUntil([&] { return rig.Manager()->IsIdle(); }));
        }
        else
        {
            ASSERT_TRUE(rig.FramesUntil([&] { return rig.Manager()->GetStackSize() == 0; }));
        }
        // For a non-slot this tap comes after the help screen has gone, so it must bind nothing.
        rig.Tap(K);
        ASSERT_TRUE(rig.FramesUntil([&] { return rig.Manager()->GetStackSize() == 0; }));
        if (isSlot)
        {
            EXPECT_EQ(action->GetBindingName(c.index), "K") << "capture";
        }

        // The focus is set again because the help screen came and went in between.
        FocusOn(rig, id);
        rig.Tap(ZEngine::Keys::Backspace);
        rig.Frames(1);
        if (isSlot)
        {
            EXPECT_EQ(action->GetBindingName(c.index), "None") << "Backspace";
            EXPECT_EQ(ShownOn(rig, id), "None");
            // The slot cases end here; the remaining checks apply only to the indices that are not
            // slots.
            continue;
        }
        EXPECT_EQ(ShownOn(rig, id), "None");
        EXPECT_EQ(SlotNames(*action), names);
        // The fixed keys after the slots, such as Escape on "cancel", must survive both Delete and
        // Backspace on an index that points at them.
        EXPECT_EQ(action->GetBindingCount(), count) << "the fixed keys stay";
        EXPECT_EQ(StoredBindings(rig), stored) << "nothing written to the dictionary";
        EXPECT_EQ(rig.Committed("input/" + std::string(c.action) + "/" + std::to_string(c.index) + "/type"),
                  "<none>");
    }
}
