#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>

#include "ZEngine/Input/JoystickObserver.h"
#include "ZEngine/Input/ObserverSet.h"

namespace ZEngine
{
    // Passes joystick axis changes and button presses and releases on to its
    // observers, dropping reports that change nothing.
    class JoystickObserverRegistry
    {
    public:
        JoystickObserverRegistry() = default;
        JoystickObserverRegistry(const JoystickObserverRegistry&) = delete;
        JoystickObserverRegistry& operator=(const JoystickObserverRegistry&) = delete;

        void AddObserver(JoystickObserver* observer);
        void RemoveObserver(JoystickObserver* observer);

        // Equality is exact: an unreported axis counts as 0.0, so a first
        // report of 0.0 is dropped, and NaN is always passed on.
        void OnAxisMoved(int joystick, int32_t axisId, float value, float time);
        void OnButtonPressed(int joystick, int button, float time);
        void OnButtonReleased(int joystick, int button, float time);

        // For a window that loses focus: every button still down is released
        // now, ordered by joystick and then button. Axes are left alone.
        void ReleaseAll(float time);

        void Update(const ZUtil::TimeStep& step);

        static std::string GetAxisName(int32_t axisId);

    private:
        static uint64_t PairKey(int joystick, int32_t index);

        std::unordered_map<uint64_t, float> m_AxisValues;
        std::unordered_map<uint64_t, int> m_ButtonStates;
        ObserverSet<JoystickObserver> m_Observers;
    };
}
