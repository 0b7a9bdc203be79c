/*
 * Tests the table of named input actions that InputBindings builds over a buffered keyboard, a
 * buffered joystick and a persistent dictionary. The fixture creates real inputs and a
 * PersistentData over a file in a fresh temporary directory. Each test builds bindings with Make
 * and drives them with Press, Release and Axis, which feed events as the platform does, and with
 * Step, which ends a frame. The tests check the default table, how an action combines several
 * bindings, how stored "input/<action>/<slot>/..." entries replace or keep defaults, and that a
 * capture writes only the captured slot.
 */
#include "Framework/Behaviours/InputBindings.h"
#include "Framework/Input/BufferedJoystickInput.h"
#include "Framework/Input/BufferedKeyboardInput.h"
#include "Framework/Settings/PersistentData.h"
#include "FrameworkTestSupport.h"
#include "LogCapture.h"
#include "ZEngine/Input/JoystickObserverRegistry.h"
#include "ZEngine/Input/KeyboardObserverRegistry.h"
#include "ZUtil/TimeStep.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{
    using App::InputBindings;
    namespace K = ZEngine::Keys;
    namespace Axes = ZEngine::JoystickAxes;

    // Real buffered inputs fed as the platform feeds them, over a real
    // dictionary file.
    class InputBindingsTest : public ::testing::Test
    {
    protected:
        // The temporary directory is new for each test, so every test starts from an empty
        // dictionary; only the runtime's address is taken here.
        InputBindingsTest()
            : m_File(FenmoorTest::MakeTempDir("bindings") / "persistent-data.db"),
              m_Data(new App::PersistentData(&m_Runtime, m_File, nullptr))
        {
        }

        std::unique_ptr<InputBindings> Make()
        {
            // Each call builds a fresh InputBindings that reads the dictionary as it is now, so
            // calling Make again after writes acts like loading the next level.
            return std::make_unique<InputBindings>(m_Data, &m_Keyboard, &m_Joystick);
        }
        void Press(int32_t key) { m_Keyboard.OnKeyPressed(key, 0.0f); }
        void Release(int32_t key) { m_Keyboard.OnKeyReleased(key, 0.0f); }
        // The joystick index defaults to 0; tests pass 1 or 2 to show that any joystick counts.
        void Axis(int32_t axis, float value, int joystick = 0) { m_Joystick.OnAxisMoved(joystick, axis, value, 0.0f); }
        // Closes a frame.
        void Step()
        {
            const ZUtil::TimeStep step(1.0f / 60, 1, 1.0f / 60, 1.0f);
            // Both inputs must be updated for the frame to end; the tests press and release within
            // one frame and step before the next check.
            m_Keyboard.Update(step);
            m_Joystick.Update(step);
        }
        // Lists only the rebindable slots (indexes below GetSlotCount); the fixed keys that follow
        // them in the binding list are left out.
        std::vector<std::string> Names(const App::InputAction& action) const
        {
            std::vector<std::string> names;
            for (int i = 0; i < action.GetSlotCount(); ++i)
                names.push_back(action.GetBindingName(i));
            return names;
        }
        // Reads every dictionary key under "input/", so a test can see exactly which entries
        // loading, clearing or capture wrote.
        std::set<std::string> StoredKeys() const
        {
            std::set<std::string> keys;
            m_Data->GetKeysWithPrefix("input/", keys);
            return keys;
        }

        // The registries are declared before the buffered inputs, so members initialise in
        // declaration order and each registry exists when its input is built from its address.
        ZEngine::KeyboardObserverRegistry m_KeyRegistry;
        ZEngine::JoystickObserverRegistry m_JoyRegistry;
        App::BufferedKeyboardInput m_Keyboard{&m_KeyRegistry};
        App::BufferedJoystickInput m_Joystick{&m_JoyRegistry};
        FenmoorTest::TestRuntime m_Runtime;
        std::filesystem::path m_File;
        App::PersistentData* m_Data;
    };

    TEST_F(InputBindingsTest, EmptyDictionaryGivesTheDefaultTable)
    {
        const auto bindings = Make();
        // The rebindable slots' names, then the fixed keys after them.
        struct Row
        {
            std::vector<std::string> slots;
            std::vector<int32_t> fixedKeys;
        };
        // One row per action index, twelve in all; the last four actions have no bindings at all.
        const std::vector<Row> expected = {
            {{"A", "Joy D-Pad X-", "Joy X-"}, {K::Left}},
            {{"D", "Joy D-Pad X+", "Joy X+"}, {K::Right}},
            {{"W", "Joy D-Pad Y+", "Joy Y-"}, {K::Up}},
            {{"S", "Joy D-Pad Y-", "Joy Y+"}, {K::Down}},
            {{"E", "Joy Button 0", "None"}, {K::Return, K::KeypadEnter}},
            {{"Tab", "Joy Button 1", "None"}, {K::Escape}},
            {{"None", "None", "None"}, {K::Pause, K::Menu}},
            {{"None", "None", "None"}, {'q'}},
            {}, {}, {}, {},
        };
        for (int i = 0; i < InputBindings::ActionCount; ++i)
        {
            const App::InputAction& action = *bindings->GetAction(i);
            const Row& row = expected[static_cast<std::size_t>(i)];
            SCOPED_TRACE(action.GetName());
            EXPECT_EQ(Names(action), row.slots);
            // The binding count is the slots plus the fixed keys; for example, accept has 3 slots
            // plus Return and KeypadEnter, giving 5.
            EXPECT_EQ(action.GetBindingCount(), static_cast<int>(row.slots.size() + row.fixedKeys.size()));
            for (int32_t key : row.fixedKeys)
            {
                // Each fixed key must drive the action on its own; releasing it and stepping
                // clears the frame before the next key.
                Press(key);
                EXPECT_TRUE(action.IsDown()) << key;
                Release(key);
                Step();
            }
        }
        // Valid indexes run from 0 to 11; anything outside that range gives null rather than an
        // action.
        EXPECT_EQ(bindings->GetAction(12), nullptr);
        EXPECT_EQ(bindings->GetAction(-1), nullptr);
        // FindAction matches the lower-case names used in the dictionary keys, so "button6" is
        // index 11 and "Left" matches nothing.
        EXPECT_EQ(bindings->FindAction("button6"), bindings->GetAction(11));
        EXPECT_EQ(bindings->FindAction("Left"), nullptr);
        // Index 4 of left lies past its three slots, on the fixed Left key, and such an index
        // names itself "None".
        EXPECT_EQ(bindings->GetLeft()->GetBindingName(4), "None");
        EXPECT_TRUE(StoredKeys().empty());  // loading writes nothing
    }

    TEST_F(InputBindingsTest, ActionsFollowTheirBindings)
    {
        const auto bindings = Make();
        // Pause is a fixed key of menu, and 'q' is a fixed key of the action at index 7, which is
        // button2.
        Press(K::Pause);
        Press('q');
        EXPECT_TRUE(bindings->GetMenu()->WasPressed());
        EXPECT_TRUE(bindings->GetButton2()->IsDown());
        EXPECT_FALSE(bindings->FindAction("button3")->IsDown());
        // An action that is not down reports -1 held steps; on the frame of its press it reports
        // 0.
        EXPECT_EQ(bindings->FindAction("button3")->GetHeldSteps(), -1);
        EXPECT_TRUE(bindings->WasAnyActionPressed());
        Release(K::Pause);
        Release('q');
        Step();
        Step();
        EXPECT_FALSE(bindings->IsAnyActionDown());

        // Axis ranges are inclusive; an axis on a second joystick counts too.
        Axis(Axes::X, -50.0f, 1);
        EXPECT_TRUE(bindings->GetLeft()->IsDown());
        EXPECT_EQ(bindings->GetLeft()->GetHeldSteps(), 0);
        Axis(Axes::X, -49.0f, 1);
        EXPECT_FALSE(bindings->GetLeft()->IsDown());
        Axis(Axes::PadY, 100.0f);
        EXPECT_TRUE(bindings->GetUp()->IsDown());
        // Up stays down through "Joy Y-" after the D-pad returns to 0: the action is down while
        // any of its bindings holds.
        Axis(Axes::Y, -100.0f);
        Axis(Axes::PadY, 0.0f);
        EXPECT_TRUE(bindings->GetUp()->IsDown());

        // Joystick 1's button 0 matches accept's default "Joy Button 0", and the press edge is
        // visible at once without a Step.
        m_Joystick.OnButtonPressed(1, 0, 0.0f);
        EXPECT_TRUE(bindings->GetAccept()->WasPressed());
    }

    TEST_F(InputBindingsTest, SecondBindingNeitherPressesNorReleasesAgain)
    {
        const auto bindings = Make();
        App::InputAction& left = *bindings->GetLeft();
        Press('a');
        EXPECT_TRUE(left.WasPressed());
        Step();
        // Left is already down through 'a', so the second binding adds no new press edge, and the
        // held count restarts from that binding.
        Press(K::Left);
        EXPECT_TRUE(left.IsDown());
        EXPECT_FALSE(left.WasPressed());
        EXPECT_EQ(left.GetHeldSteps(), 0);  // the newer binding's count
        Step();
        // While the Left key still holds, releasing 'a' gives neither a release edge nor a change.
        Release('a');
        EXPECT_FALSE(left.WasReleased());
        EXPECT_FALSE(left.HasChanged());
        Step();
        Release(K::Left);
        EXPECT_TRUE(left.WasReleased());
    }

    TEST_F(InputBindingsTest, StoredTypesReplaceOrKeepTheDefault)
    {
        // A stored type of None replaces accept's default "E" with an empty slot.
        m_Data->SetInt32("input/accept/0/type", App::InputVectorTypes::None, 0, true);
        // The loader does not take this type value, so slot 0 keeps its default "A", and the
        // stored key 'z' has no effect.
        m_Data->SetInt32("input/left/0/type", 5, 0, true);
        m_Data->SetInt32("input/left/0/key", 'z', 0, true);
        m_Data->SetInt32("input/menu/1/type", App::InputVectorTypes::JoyAxis, 0, true);
        m_Data->SetInt32("input/menu/1/axis", Axes::R, 0, true);
        m_Data->SetFloat("input/menu/1/min", 10.0f, 0, true);
        // A range whose minimum lies above its maximum is loaded as it stands and named "Joy R+",
        // but no axis value can be inside it.
        m_Data->SetFloat("input/menu/1/max", -10.0f, 0, true);  // never down, but kept
        // A joystick-button entry with no "/button" value reads button 0.
        m_Data->SetInt32("input/cancel/2/type", App::InputVectorTypes::JoyButton, 0, true);  // no "/button": 0
        const auto bindings = Make();

        EXPECT_EQ(bindings->GetAccept()->GetBindingName(0), "None");
        EXPECT_EQ(bindings->GetLeft()->GetBindingName(0), "A");
        EXPECT_EQ(bindings->GetMenu()->GetBindingName(1), "Joy R+");
        EXPECT_EQ(bindings->GetCancel()->GetBindingName(2), "Joy Button 0");
        Axis(Axes::R, 0.0f);
        EXPECT_FALSE(bindings->GetMenu()->IsDown());
        // Clearing accept's slot 0 leaves its fixed KeypadEnter key working.
        Press(K::KeypadEnter);
        EXPECT_TRUE(bindings->GetAccept()->IsDown());
    }

    TEST_F(InputBindingsTest, CaptureTakesAKeyAndSavesOnlyItsSlot)
    {
        {
            const auto bindings = Make();
            App::InputAction& up = *bindings->GetUp();
            up.BeginCapture();
            // With nothing pressed, the capture is not finished and CaptureBinding returns false.
            EXPECT_FALSE(up.CaptureBinding(0));
            // None of these keys is accepted for capture; two steps after each release ensure the
            // key is fully gone before the next press.
            for (int32_t ignored : {K::Return, K::Up, K::Backspace, K::Delete, K::KeypadEnter, K::Menu})
            {
                Press(ignored);
                EXPECT_FALSE(up.CaptureBinding(0)) << ignored;
                Release(ignored);
                Step();
                Step();
            }
            Press('f');
            // The first acceptable key, 'f', finishes the capture and is written at once under
            // slot 0's "key" and "type" only; 102 is the character code of 'f'.
            EXPECT_TRUE(up.CaptureBinding(0));
            EXPECT_EQ(up.GetBindingName(0), "F");
            EXPECT_EQ(StoredKeys(), (std::set<std::string>{"input/up/0/key", "input/up/0/type"}));
            EXPECT_EQ(m_Data->Get<int>("input/up/0/type", 0), 7038329);
            EXPECT_EQ(m_Data->Get<int>("input/up/0/key", 0), 102);
        }
        // Committed: the next level (and the next run) loads it.
        m_Data->Rollback();
        // The bindings are rebuilt from the dictionary after the rollback, so finding "F" shows
        // that the capture's writes survived it.
        EXPECT_EQ(Make()->GetUp()->GetBindingName(0), "F");
    }

    TEST_F(InputBindingsTest, EscapeCancelsTheCapture)
    {
        const auto bindings = Make();
        bindings->GetDown()->BeginCapture();
        Press(K::Escape);
        // Escape ends the capture with true but leaves slot 1's default in place and writes
        // nothing.
        EXPECT_TRUE(bindings->GetDown()->CaptureBinding(1));
        EXPECT_EQ(bindings->GetDown()->GetBindingName(1), "Joy D-Pad Y-");
        EXPECT_TRUE(StoredKeys().empty());
        // An index beyond every binding ends a capture at once.
        EXPECT_TRUE(bindings->GetDown()->CaptureBinding(3 + 5));  // outside: finished at once
    }

    TEST_F(InputBindingsTest, CaptureTakesButtonsAndAxesAwayFromTheirRest)
    {
        const auto bindings = Make();
        App::InputAction& cancel = *bindings->GetCancel();

        // Button 7 is already held on joystick 2 when the capture starts, and it is still taken;
        // it is stored under "/button".
        m_Joystick.OnButtonPressed(2, 7, 0.0f);
        cancel.BeginCapture();
        EXPECT_TRUE(cancel.CaptureBinding(2));
        EXPECT_EQ(cancel.GetBindingName(2), "Joy Button 7");
        EXPECT_EQ(m_Data->Get<int>("input/cancel/2/button", -1), 7);
        m_Joystick.OnButtonReleased(2, 7, 0.0f);
        Step();

        // An axis that rests at -100 does not bind by resting there.
        Axis(Axes::Z, -100.0f);
        // A capture starts from each axis's current position: only moving away from it to a
        // magnitude of at least 50 binds. Here 60 gives "Joy Z+" with the range 50 to 100.
        cancel.BeginCapture();
        EXPECT_FALSE(cancel.CaptureBinding(0));
        Axis(Axes::Z, -40.0f);
        EXPECT_FALSE(cancel.CaptureBinding(0));  // moved, but |v| < 50
        Axis(Axes::Z, 60.0f);
        EXPECT_TRUE(cancel.CaptureBinding(0));
        EXPECT_EQ(cancel.GetBindingName(0), "Joy Z+");
        EXPECT_FLOAT_EQ(m_Data->Get<float>("input/cancel/0/min", 0.0f), 50.0f);
        EXPECT_FLOAT_EQ(m_Data->Get<float>("input/cancel/0/max", 0.0f), 100.0f);
        EXPECT_EQ(m_Data->Get<int>("input/cancel/0/axis", 0), Axes::Z);
        EXPECT_EQ(m_Data->Get<int>("input/cancel/0/type", 0), App::InputVectorTypes::JoyAxis);
    }

    TEST_F(InputBindingsTest, ClearAndSetOutsideTheSlotsAreRefused)
    {
        const auto bindings = Make();
        // Clearing a slot writes type None for it, so the cleared state survives a reload.
        bindings->GetAccept()->ClearBinding(1);
        EXPECT_EQ(bindings->GetAccept()->GetBindingName(1), "None");
        EXPECT_EQ(m_Data->Get<int>("input/accept/1/type", 0), App::InputVectorTypes::None);

        FenmoorTest::LogCapture log;
        const std::set<std::string> before = StoredKeys();
        // Each of these three calls falls outside the slots, logs one warning naming the action,
        // and writes nothing; accept keeps its 5 bindings.
        bindings->FindAction("button4")->ClearBinding(0);  // no bindings at all
        bindings->GetAccept()->SetBinding(5, App::MakeKeyInput(&m_Keyboard, 'x'));
        bindings->GetAccept()->SetBinding(-1, App::MakeNullInput());
        EXPECT_EQ(log.Count(ZLog::LOG_WARNING), 3);
        EXPECT_TRUE(log.Contains("'accept'"));
        EXPECT_EQ(StoredKeys(), before);
        EXPECT_EQ(bindings->GetAccept()->GetBindingCount(), 5);
    }

    // The fixed keys follow the slots in the list of bindings, but an index
    // of theirs is no slot: it shows "None", and neither clearing nor a
    // capture touches the key or writes to the dictionary.
    TEST_F(InputBindingsTest, TheFixedKeysAreNoSlots)
    {
        const auto bindings = Make();
        App::InputAction& cancel = *bindings->GetCancel();
        App::InputAction& accept = *bindings->GetAccept();
        struct Case
        {
            App::InputAction* action;
            int index;
            int32_t key; // the fixed key at that index
        };
        // Cancel has three slots, so Escape is at index 3; accept's Return and KeypadEnter are at
        // indexes 3 and 4.
        const Case cases[] = {{&cancel, 3, K::Escape}, {&accept, 3, K::Return}, {&accept, 4, K::KeypadEnter}};
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.action->GetName() + " " + std::to_string(c.index));
            EXPECT_EQ(c.action->GetBindingName(c.index), "None");
            FenmoorTest::LogCapture log;
            c.action->ClearBinding(c.index);
            EXPECT_EQ(log.Count(ZLog::LOG_WARNING), 1);

            // 'x' is held when the capture begins on a fixed-key index, and the capture finishes
            // at once without binding it.
            Press('x');
            c.action->BeginCapture();
            EXPECT_TRUE(c.action->CaptureBinding(c.index)) << "finished at once";
            EXPECT_FALSE(c.action->IsDown()) << "the held x was not bound";
            Release('x');
            Step();

            EXPECT_TRUE(StoredKeys().empty());
            Press(c.key);
            EXPECT_TRUE(c.action->IsDown()) << "the fixed key still drives the action";
            Release(c.key);
            Step();
        }
    }

    TEST_F(InputBindingsTest, WithoutADictionaryTheDefaultsStillWork)
    {
        // With no dictionary, the defaults still load and clearing still works in memory; the
        // fixed Return key keeps accept usable after 'e' is cleared.
        InputBindings bindings(nullptr, &m_Keyboard, &m_Joystick);
        bindings.GetAccept()->ClearBinding(0);
        Press('e');
        EXPECT_FALSE(bindings.GetAccept()->IsDown());
        Press(K::Return);
        EXPECT_TRUE(bindings.GetAccept()->IsDown());
    }
}
