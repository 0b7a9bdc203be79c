#pragma once
#include "Framework/Behaviours/InputVector.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace App
{
    // One named action ("left", "accept", ...) and its bindings: the
    // rebindable slots first, then fixed keys. The action is down while any
    // binding is; rebinding a slot saves it to the persistent dictionary and
    // commits. Only the slots are numbered for callers: the fixed keys are
    // neither shown, cleared nor replaced.
    class InputAction
    {
    public:
        // data may be null: the bindings are then neither loaded nor saved.
        InputAction(std::string name, PersistentData* data, BufferedKeyboardInput* keyboard,
                    BufferedJoystickInput* joystick);
        ~InputAction();

        InputAction(const InputAction&) = delete;
        InputAction& operator=(const InputAction&) = delete;

        bool IsDown() const;
        bool WasDown() const;
        // Down now and not before: pressing a second binding while another
        // is held does not press the action again.
        bool WasPressed() const { return IsDown() && !WasDown(); }
        bool WasReleased() const { return !IsDown() && WasDown(); }
        bool IsUp() const { return !IsDown(); }
        bool HasChanged() const { return IsDown() != WasDown(); }
        // The fewest held steps over the bindings; -1 when none is held.
        int GetHeldSteps() const;
        const std::string& GetName() const { return m_Name; }

        // Slots and fixed keys.
        int GetBindingCount() const { return static_cast<int>(m_Bindings.size()); }
        int GetSlotCount() const { return m_SlotCount; }
        bool IsSlot(int index) const { return index >= 0 && index < m_SlotCount; }
        // "None" for an empty slot and for an index that is not a slot.
        std::string GetBindingName(int index) const;
        // The dictionary prefix of slot index: "input/<name>/<index>".
        std::string GetSlotPrefix(int index) const;

        // While the action is built: the next slot, numbered in load order.
        void LoadSlot(std::unique_ptr<IInputVector> fallback);
        void AddFixedKey(int32_t keyCode);

        // Replaces one slot's binding, saves it and commits. An index that is
        // not a slot is refused with a warning and nothing is written.
        void SetBinding(int index, std::unique_ptr<IInputVector> binding);
        void ClearBinding(int index);

        // Rebinding, driven by the options screen: BeginCapture when it
        // starts, then CaptureBinding once per step until it returns true.
        // Escape cancels; navigation and editing keys are passed over; a
        // joystick axis counts once it is at least 50 away from where it
        // rested when the capture began. An index that is not a slot
        // finishes at once and binds nothing.
        void BeginCapture();
        bool CaptureBinding(int index);

    private:
        std::string m_Name;
        PersistentData* m_Data;
        BufferedKeyboardInput* m_Keyboard;
        BufferedJoystickInput* m_Joystick;
        // The slots, then the fixed keys.
        std::vector<std::unique_ptr<IInputVector>> m_Bindings;
        int m_SlotCount = 0;
        // (joystick, axis id) -> value when the capture began.
        std::map<std::pair<int, int32_t>, float> m_AxisBaseline;
    };
}
