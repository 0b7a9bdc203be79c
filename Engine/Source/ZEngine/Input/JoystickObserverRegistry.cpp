/*
 * Tracks each joystick's axis values and button states so that only real changes reach the
 * observers, and passes the per-frame update on to them. Axis and button state live in hash maps
 * keyed by PairKey, and each notification goes out after the stored state has been changed.
 */
#include "ZEngine/Input/JoystickObserverRegistry.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "ZEngine/Input/InputCodes.h"

namespace ZEngine
{
    uint64_t JoystickObserverRegistry::PairKey(int joystick, int32_t index)
    {
        // The joystick goes in the high 32 bits and the index in the low 32, both cast through
        // uint32 so negative values keep their bits. Joystick 1, button 3 gives
        // 0x0000000100000003, and ReleaseAll splits the key back apart the same way.
        return (static_cast<uint64_t>(static_cast<uint32_t>(joystick)) << 32) | static_cast<uint32_t>(index);
    }

    void JoystickObserverRegistry::AddObserver(JoystickObserver* observer)
    {
        m_Observers.Add(observer);
    }

    void JoystickObserverRegistry::RemoveObserver(JoystickObserver* observer)
    {
        m_Observers.Remove(observer);
    }

    void JoystickObserverRegistry::OnAxisMoved(int joystick, int32_t axisId, float value, float time)
    {
        // The entry is created at 0.0 even when this report is then dropped.
        auto [entry, inserted] = m_AxisValues.try_emplace(PairKey(joystick, axisId), 0.0f);
        (void)inserted;
        if (entry->second == value)
            return;
        entry->second = value;
        m_Observers.ForEach([&](JoystickObserver& o) { o.OnAxisMoved(joystick, axisId, value, time); });
    }

    void JoystickObserverRegistry::OnButtonPressed(int joystick, int button, float time)
    {
        // operator[] starts an unseen button at 0, so its first press is always passed on.
        int& state = m_ButtonStates[PairKey(joystick, button)];
        if (state == 1)
            return;
        state = 1;
        m_Observers.ForEach([&](JoystickObserver& o) { o.OnButtonPressed(joystick, button, time); });
    }

    void JoystickObserverRegistry::OnButtonReleased(int joystick, int button, float time)
    {
        // This uses find rather than operator[], so a release of a button that was never pressed
        // adds no entry.
        auto found = m_ButtonStates.find(PairKey(joystick, button));
        if (found == m_ButtonStates.end() || found->second == 0)
            return;
        found->second = 0;
        m_Observers.ForEach([&](JoystickObserver& o) { o.OnButtonReleased(joystick, button, time); });
    }

    void JoystickObserverRegistry::ReleaseAll(float time)
    {
        // m_ButtonStates iterates in no fixed order, so the held pairs are gathered and sorted
        // before any release goes out.
        std::vector<std::pair<int, int>> held;
        for (const auto& [key, state] : m_ButtonStates)
            if (state == 1)
                held.emplace_back(static_cast<int>(static_cast<uint32_t>(key >> 32)),
                                  static_cast<int>(static_cast<uint32_t>(key)));
        std::sort(held.begin(), held.end());
        for (const auto& [joystick, button] : held)
            OnButtonReleased(joystick, button, time);
    }

    void JoystickObserverRegistry::Update(const ZUtil::TimeStep& step)
    {
        m_Observers.ForEach([&](JoystickObserver& o) { o.Update(step); });
    }

    std::string JoystickObserverRegistry::GetAxisName(int32_t axisId)
    {
        return JoystickAxisName(axisId);
    }
}
