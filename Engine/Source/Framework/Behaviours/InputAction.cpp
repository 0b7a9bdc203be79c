/*
 * Implements one input action as an ordered list of input vectors. The rebindable slots are loaded
 * first, each from the persistent dictionary under its own prefix or from a fallback, and fixed
 * keys are appended after them. IsDown, WasDown and GetHeldSteps combine every binding. Rebinding
 * goes through SetBinding, which saves and commits the slot. CaptureBinding polls the keyboard,
 * then joystick buttons, then joystick axes, and measures the axes against the baselines
 * BeginCapture recorded.
 */
#include "Framework/Behaviours/InputAction.h"

#include "Framework/Input/BufferedJoystickInput.h"
#include "Framework/Input/BufferedKeyboardInput.h"
#include "Framework/Settings/PersistentData.h"
#include "ZLog/Log.h"

#include <cmath>

namespace App
{
    namespace
    {
        // Keys that move through the options screen or edit text: rebinding
        // passes over them rather than taking them.
        bool IsReservedKey(int32_t key)
        {
            namespace K = ZEngine::Keys;
            for (int32_t reserved : {K::Pause, K::Menu, K::Backspace, K::Delete, K::Return, K::KeypadEnter, K::Left,
                                     K::Right, K::Up, K::Down})
                if (key == reserved)
                    return true;
            return false;
        }

        // An axis must be at least this far from zero and from its baseline to be captured.
        constexpr float CaptureThreshold = 50.0f;
    }

    InputAction::InputAction(std::string name, PersistentData* data, BufferedKeyboardInput* keyboard,
                             BufferedJoystickInput* joystick)
        : m_Name(std::move(name)), m_Data(data), m_Keyboard(keyboard), m_Joystick(joystick)
    {
    }

    InputAction::~InputAction() = default;

    bool InputAction::IsDown() const
    {
        for (const auto& binding : m_Bindings)
            if (binding->IsDown())
                return true;
        return false;
    }

    bool InputAction::WasDown() const
    {
        for (const auto& binding : m_Bindings)
            if (binding->WasDown())
                return true;
        return false;
    }

    int InputAction::GetHeldSteps() const
    {
        // Bindings that are not held report -1 and are skipped; among the rest the smallest count
        // wins, e.g. counts 12, -1 and 3 give 3, so the most recently pressed binding sets the
        // held time.
        int fewest = -1;
        for (const auto& binding : m_Bindings)
        {
            const int held = binding->GetHeldSteps();
            if (held >= 0 && (fewest < 0 || held < fewest))
                fewest = held;
        }
        return fewest;
    }

    std::string InputAction::GetBindingName(int index) const
    {
        if (!IsSlot(index))
            return "None";
        return m_Bindings[static_cast<std::size_t>(index)]->GetName();
    }

    std::string InputAction::GetSlotPrefix(int index) const { return "input/" + m_Name + "/" + std::to_string(index); }

    void InputAction::LoadSlot(std::unique_ptr<IInputVector> fallback)
    {
        // The prefix uses the current slot count, so the first LoadSlot reads "input/<name>/0",
        // the second "input/<name>/1". Without a dictionary the fallback is used directly, or a
        // null input when the fallback is empty.
        std::unique_ptr<IInputVector> binding =
            m_Data ? LoadInputVector(*m_Data, m_Keyboard, m_Joystick, GetSlotPrefix(m_SlotCount), std::move(fallback))
                   : (fallback ? std::move(fallback) : MakeNullInput());
        // Inserting at m_SlotCount rather than appending keeps every slot ahead of any fixed key
        // already added, so slot indices stay 0 to m_SlotCount - 1.
        m_Bindings.insert(m_Bindings.begin() + m_SlotCount, std::move(binding));
        ++m_SlotCount;
    }

    void InputAction::AddFixedKey(int32_t keyCode) { m_Bindings.push_back(MakeKeyInput(m_Keyboard, keyCode)); }

    void InputAction::SetBinding(int index, std::unique_ptr<IInputVector> binding)
    {
        if (!IsSlot(index) || !binding)
        {
            ZLog::Log::GetInstance()->Write(ZLog::LOG_WARNING, "",
                                            "Refused to bind slot " + std::to_string(index) + " of input action '" +
                                                m_Name + "': it has " + std::to_string(m_SlotCount) +
                                                " rebindable slots");
            return;
        }
        auto& slot = m_Bindings[static_cast<std::size_t>(index)];
        if (slot != binding)
            slot = std::move(binding);
        // The slot is written under its own prefix and the dictionary committed at once, so the
        // choice outlasts the level.
        if (!m_Data)
            return;
        slot->Save(*m_Data, GetSlotPrefix(index));
        m_Data->Commit(true);
    }

    void InputAction::ClearBinding(int index) { SetBinding(index, MakeNullInput()); }

    void InputAction::BeginCapture()
    {
        // Records every axis of every connected joystick, so that an axis already resting away
        // from zero when the capture starts is not taken as the new binding.
        for (int j = 0; j < m_Joystick->GetJoystickCount(); ++j)
            for (int32_t axis : ZEngine::JoystickAxes::All)
                m_AxisBaseline[{j, axis}] = m_Joystick->GetAxis(j, axis).GetCurrent();
    }

    bool InputAction::CaptureBinding(int index)
    {
        // A non-slot index reports done so that the caller's polling loop ends.
        if (!IsSlot(index))
            return true;

        int32_t key = 0;
        const BufferedKeyboardInput::KeyState* keyState = m_Keyboard->FindNewestHeldKey(key);
        // Only a key pressed in this step counts; a key that was already held does not.
        if (keyState && keyState->WasPressed())
        {
            // Escape ends the capture with true and leaves the slot unchanged.
            if (key == ZEngine::Keys::Escape)
                return true;
            // A reserved key falls through to the joystick checks instead of ending the capture.
            if (!IsReservedKey(key))
            {
                SetBinding(index, MakeKeyInput(m_Keyboard, key));
                return true;
            }
        }

        int joystick = 0;
        int button = 0;
        const BufferedJoystickInput::ButtonState* buttonState = m_Joystick->FindNewestHeldButton(joystick, button);
        if (buttonState && buttonState->WasPressed())
        {
            // The binding is made from the button number alone; which joystick pressed it is not
            // kept.
            SetBinding(index, MakeJoyButtonInput(m_Joystick, button));
            return true;
        }

        for (int j = 0; j < m_Joystick->GetJoystickCount(); ++j)
        {
            for (int32_t axis : ZEngine::JoystickAxes::All)
            {
                const float v = m_Joystick->GetAxis(j, axis).GetCurrent();
                if (std::fabs(v) < CaptureThreshold)
                    continue;
                // Both tests must pass: baseline 0 and value -80 binds the range -100 to -50,
                // while baseline 60 and value 90 fails because it moved only 30. A joystick with
                // no recorded baseline gets 0 from the map's operator[].
                const float baseline = m_AxisBaseline[{j, axis}];
                if (std::fabs(baseline - v) >= CaptureThreshold)
                {
                    SetBinding(index, v >= 0 ? MakeJoyAxisInput(m_Joystick, axis, 50.0f, 100.0f)
                                             : MakeJoyAxisInput(m_Joystick, axis, -100.0f, -50.0f));
                    return true;
                }
            }
        }
        // Nothing usable this step; the caller polls again on the next.
        return false;
    }
}
