#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>

#include "ZEngine/Input/KeyboardObserver.h"
#include "ZEngine/Input/ObserverSet.h"

namespace ZEngine
{
    // Passes key presses and releases on to its observers, dropping reports
    // that change nothing (auto-repeated presses, releases of keys not down).
    class KeyboardObserverRegistry
    {
    public:
        KeyboardObserverRegistry() = default;
        KeyboardObserverRegistry(const KeyboardObserverRegistry&) = delete;
        KeyboardObserverRegistry& operator=(const KeyboardObserverRegistry&) = delete;

        void AddObserver(KeyboardObserver* observer);
        void RemoveObserver(KeyboardObserver* observer);

        void OnKeyPressed(int32_t keyCode, float time);
        void OnKeyReleased(int32_t keyCode, float time);

        // For a window that loses focus: its releases would never arrive, so
        // every key still down is released now, in ascending key-code order.
        void ReleaseAll(float time);

        void Update(const ZUtil::TimeStep& step);

        static std::string GetKeyName(int32_t keyCode);

    private:
        std::unordered_map<int32_t, int> m_KeyStates;
        ObserverSet<KeyboardObserver> m_Observers;
    };
}
