#pragma once
#include <cstdint>
#include <map>
#include <utility>

#include "Framework/Input/BufferedButtonState.h"
#include "ZEngine/Input/JoystickObserver.h"

namespace App
{
    // Per-frame joystick button states (buffered like keys) and axis values
    // (not buffered: the last report, and the value at the end of last frame).
    class BufferedJoystickInput : public ZEngine::JoystickObserver
    {
    public:
        using ButtonState = BufferedButtonState;

        // An axis never reported reads -1.0, not 0.0.
        class AxisState
        {
        public:
            float GetPrevious() const { return m_Previous; }
            float GetCurrent() const { return m_Current; }

        private:
            friend class BufferedJoystickInput;
            float m_Previous = -1.0f;
            float m_Current = -1.0f;
        };

        explicit BufferedJoystickInput(ZEngine::JoystickObserverRegistry* registry);

        void Update(const ZUtil::TimeStep& step) override;
        void OnAxisMoved(int joystick, int32_t axisId, float value, float time) override;
        void OnButtonPressed(int joystick, int button, float time) override;
        void OnButtonReleased(int joystick, int button, float time) override;

        // One more than the highest joystick index ever reported; never drops.
        int GetJoystickCount() const { return m_JoystickCount; }
        // Both created on first use.
        AxisState& GetAxis(int joystick, int32_t axisId);
        ButtonState& GetButton(int joystick, int button);
        // The button that is down with the fewest held steps (the lowest
        // joystick and button among equals); null, outputs untouched, when
        // none is down.
        ButtonState* FindNewestHeldButton(int& joystick, int& button);

    private:
        void NoteJoystick(int joystick);

        int m_JoystickCount = 0;
        std::map<std::pair<int, int32_t>, AxisState> m_Axes;
        std::map<std::pair<int, int>, ButtonState> m_Buttons;
    };
}
