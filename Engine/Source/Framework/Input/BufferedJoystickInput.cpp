/*
 * Records joystick reports between frames. Update runs when the registry updates its observers and
 * closes a frame: it copies each axis's value into its previous one and steps every button.
 */
#include "Framework/Input/BufferedJoystickInput.h"

namespace App
{
    BufferedJoystickInput::BufferedJoystickInput(ZEngine::JoystickObserverRegistry* registry)
        : ZEngine::JoystickObserver(registry)
    {
    }

    void BufferedJoystickInput::Update(const ZUtil::TimeStep&)
    {
        for (auto& entry : m_Axes)
            entry.second.m_Previous = entry.second.m_Current;
        for (auto& entry : m_Buttons)
            entry.second.Step();
    }

    void BufferedJoystickInput::NoteJoystick(int joystick)
    {
        // Indices are taken as reported: joystick 3 makes the count 4 even if 0 to 2 never
        // reported.
        if (m_JoystickCount < joystick + 1)
            m_JoystickCount = joystick + 1;
    }

    void BufferedJoystickInput::OnAxisMoved(int joystick, int32_t axisId, float value, float)
    {
        NoteJoystick(joystick);
        // A newly seen axis still reads -1 as its previous value until the next Update.
        m_Axes[{joystick, axisId}].m_Current = value;
    }

    void BufferedJoystickInput::OnButtonPressed(int joystick, int button, float)
    {
        NoteJoystick(joystick);
        m_Buttons[{joystick, button}].Submit(1);
    }

    void BufferedJoystickInput::OnButtonReleased(int joystick, int button, float)
    {
        NoteJoystick(joystick);
        m_Buttons[{joystick, button}].Submit(0);
    }

    BufferedJoystickInput::AxisState& BufferedJoystickInput::GetAxis(int joystick, int32_t axisId)
    {
        // Lookups create the entry with -1 readings but do not raise the joystick count.
        return m_Axes[{joystick, axisId}];
    }

    BufferedJoystickInput::ButtonState& BufferedJoystickInput::GetButton(int joystick, int button)
    {
        return m_Buttons[{joystick, button}];
    }

    BufferedJoystickInput::ButtonState* BufferedJoystickInput::FindNewestHeldButton(int& joystick, int& button)
    {
        ButtonState* newest = nullptr;
        for (auto& [key, state] : m_Buttons)
        {
            // The map runs in (joystick, button) order and the test is strict, so the first of
            // equal held counts wins.
            if (state.IsDown() && (!newest || state.GetHeldSteps() < newest->GetHeldSteps()))
            {
                newest = &state;
                joystick = key.first;
                button = key.second;
            }
        }
        return newest;
    }
}
