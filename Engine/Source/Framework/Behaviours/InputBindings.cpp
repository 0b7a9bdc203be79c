/*
 * Builds the twelve input actions and gives the first eight their three slots and fixed keys.
 * Every slot goes through InputAction::LoadSlot with a built-in binding as its fallback, so the
 * order of the slots given here fixes their dictionary prefixes 0, 1 and 2. Actions "button3" to
 * "button6" get neither slots nor keys. The any-action queries therefore look only at the first
 * eight.
 */
#include "Framework/Behaviours/InputBindings.h"

namespace App
{
    namespace
    {
        namespace K = ZEngine::Keys;
        namespace Axes = ZEngine::JoystickAxes;

        // Actions that have bindings; the buttons after "button2" have none.
        constexpr int BoundActionCount = 8;
    }

    InputBindings::InputBindings(PersistentData* data, BufferedKeyboardInput* keyboard,
                                 BufferedJoystickInput* joystick)
    {
        // The order of names must match the indices used by the accessors in the header, e.g.
        // index 4 is "accept" and GetAccept reads m_Actions[4].
        static const char* const Names[ActionCount] = {"left",    "right",   "up",      "down",
                                                       "accept",  "cancel",  "menu",    "button2",
                                                       "button3", "button4", "button5", "button6"};
        for (int i = 0; i < ActionCount; ++i)
            m_Actions[static_cast<std::size_t>(i)] = std::make_unique<InputAction>(Names[i], data, keyboard, joystick);

        const auto key = [keyboard](int32_t code) { return MakeKeyInput(keyboard, code); };
        const auto axis = [joystick](int32_t id, float min, float max) {
            return MakeJoyAxisInput(joystick, id, min, max);
        };
        const auto button = [joystick](int number) { return MakeJoyButtonInput(joystick, number); };
        // An empty pointer as fallback; LoadSlot puts a null input in its place when there is no
        // dictionary.
        const auto none = [] { return std::unique_ptr<IInputVector>(); };
        // The three calls must keep this order: each LoadSlot takes the next slot number and, with
        // it, the next dictionary prefix.
        const auto slots = [](InputAction* action, std::unique_ptr<IInputVector> s0, std::unique_ptr<IInputVector> s1,
                              std::unique_ptr<IInputVector> s2) {
            action->LoadSlot(std::move(s0));
            action->LoadSlot(std::move(s1));
            action->LoadSlot(std::move(s2));
        };

        // Each direction uses the part of an axis from 50 to 100 in magnitude, on the pad axis and
        // on the stick axis alike.
        slots(GetLeft(), key('a'), axis(Axes::PadX, -100, -50), axis(Axes::X, -100, -50));
        GetLeft()->AddFixedKey(K::Left);
        slots(GetRight(), key('d'), axis(Axes::PadX, 50, 100), axis(Axes::X, 50, 100));
        GetRight()->AddFixedKey(K::Right);
        // The pad's y grows upwards, a stick's downwards.
        slots(GetUp(), key('w'), axis(Axes::PadY, 50, 100), axis(Axes::Y, -100, -50));
        GetUp()->AddFixedKey(K::Up);
        slots(GetDown(), key('s'), axis(Axes::PadY, -100, -50), axis(Axes::Y, 50, 100));
        GetDown()->AddFixedKey(K::Down);
        // Accept and cancel leave their third slot empty.
        slots(GetAccept(), key('e'), button(0), none());
        GetAccept()->AddFixedKey(K::Return);
        GetAccept()->AddFixedKey(K::KeypadEnter);
        slots(GetCancel(), key(K::Tab), button(1), none());
        GetCancel()->AddFixedKey(K::Escape);
        // Menu and button2 start with three empty slots, so unless the dictionary holds saved
        // bindings only their fixed keys work.
        slots(GetMenu(), none(), none(), none());
        GetMenu()->AddFixedKey(K::Pause);
        GetMenu()->AddFixedKey(K::Menu);
        slots(GetButton2(), none(), none(), none());
        GetButton2()->AddFixedKey('q');
    }

    InputAction* InputBindings::GetAction(int index) const
    {
        // Any index outside 0 to 11 gives null rather than reading past the array.
        return index >= 0 && index < ActionCount ? m_Actions[static_cast<std::size_t>(index)].get() : nullptr;
    }

    InputAction* InputBindings::FindAction(const std::string& name) const
    {
        for (const auto& action : m_Actions)
            if (action->GetName() == name)
                return action.get();
        return nullptr;
    }

    bool InputBindings::IsAnyActionDown() const
    {
        // Actions 8 to 11 are skipped: they have no bindings and so are never down.
        for (int i = 0; i < BoundActionCount; ++i)
            if (m_Actions[static_cast<std::size_t>(i)]->IsDown())
                return true;
        return false;
    }

    bool InputBindings::WasAnyActionPressed() const
    {
        for (int i = 0; i < BoundActionCount; ++i)
            if (m_Actions[static_cast<std::size_t>(i)]->WasPressed())
                return true;
        return false;
    }
}
