/*
 * Keeps a pressed or released state for each key code, so repeated presses and stray releases
 * never reach the observers, and passes the per-frame update on to them; key names come from
 * KeyCodeName.
 */
#include "ZEngine/Input/KeyboardObserverRegistry.h"

#include <algorithm>
#include <vector>

#include "ZEngine/Input/InputCodes.h"

namespace ZEngine
{
    void KeyboardObserverRegistry::AddObserver(KeyboardObserver* observer)
    {
        m_Observers.Add(observer);
    }

    void KeyboardObserverRegistry::RemoveObserver(KeyboardObserver* observer)
    {
        m_Observers.Remove(observer);
    }

    void KeyboardObserverRegistry::OnKeyPressed(int32_t keyCode, float time)
    {
        // operator[] starts an unseen key at 0, so its first press is passed on.
        int& state = m_KeyStates[keyCode];
        if (state == 1)
            return;
        state = 1;
        m_Observers.ForEach([&](KeyboardObserver& o) { o.OnKeyPressed(keyCode, time); });
    }

    void KeyboardObserverRegistry::OnKeyReleased(int32_t keyCode, float time)
    {
        // This uses find, so releasing a key that was never pressed leaves the map unchanged.
        auto found = m_KeyStates.find(keyCode);
        if (found == m_KeyStates.end() || found->second == 0)
            return;
        found->second = 0;
        m_Observers.ForEach([&](KeyboardObserver& o) { o.OnKeyReleased(keyCode, time); });
    }

    void KeyboardObserverRegistry::ReleaseAll(float time)
    {
        // The map's order is unspecified, so the held codes are gathered and sorted first. Each
        // then goes through OnKeyReleased, which clears its state and notifies the observers.
        std::vector<int32_t> held;
        for (const auto& [keyCode, state] : m_KeyStates)
            if (state == 1)
                held.push_back(keyCode);
        std::sort(held.begin(), held.end());
        for (int32_t keyCode : held)
            OnKeyReleased(keyCode, time);
    }

    void KeyboardObserverRegistry::Update(const ZUtil::TimeStep& step)
    {
        m_Observers.ForEach([&](KeyboardObserver& o) { o.Update(step); });
    }

    std::string KeyboardObserverRegistry::GetKeyName(int32_t keyCode)
    {
        return KeyCodeName(keyCode);
    }
}
