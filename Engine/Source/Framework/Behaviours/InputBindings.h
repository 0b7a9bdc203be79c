#pragma once
#include "Framework/Behaviours/InputAction.h"

#include <array>
#include <memory>
#include <string>

namespace App
{
    // The twelve named actions of a level: "left", "right", "up", "down",
    // "accept", "cancel", "menu" and "button2" to "button6", each with three
    // rebindable slots loaded from the persistent dictionary (or the built-in
    // default) and its fixed keys. A new level loads them anew, so bindings
    // changed in one level hold in the next.
    class InputBindings
    {
    public:
        static constexpr int ActionCount = 12;
        static constexpr int SlotCount = 3;

        // data may be null: the defaults are used and nothing is saved.
        InputBindings(PersistentData* data, BufferedKeyboardInput* keyboard, BufferedJoystickInput* joystick);

        InputAction* GetLeft() const { return m_Actions[0].get(); }
        InputAction* GetRight() const { return m_Actions[1].get(); }
        InputAction* GetUp() const { return m_Actions[2].get(); }
        InputAction* GetDown() const { return m_Actions[3].get(); }
        InputAction* GetAccept() const { return m_Actions[4].get(); }
        InputAction* GetCancel() const { return m_Actions[5].get(); }
        InputAction* GetMenu() const { return m_Actions[6].get(); }
        InputAction* GetButton2() const { return m_Actions[7].get(); }
        // Null outside 0 to 11.
        InputAction* GetAction(int index) const;
        // Exact, case-sensitive; null when no action has that name.
        InputAction* FindAction(const std::string& name) const;

        // Over actions 0 to 7.
        bool IsAnyActionDown() const;
        bool WasAnyActionPressed() const;

    private:
        std::array<std::unique_ptr<InputAction>, ActionCount> m_Actions;
    };
}
