#pragma once
#include <cstdint>
#include <map>

#include "Framework/Input/BufferedButtonState.h"
#include "ZEngine/Input/KeyboardObserver.h"

namespace App
{
    // Per-frame key states for gameplay and menus to poll during their
    // updates; a frame closes when the keyboard registry updates its observers.
    class BufferedKeyboardInput : public ZEngine::KeyboardObserver
    {
    public:
        using KeyState = BufferedButtonState;

        explicit BufferedKeyboardInput(ZEngine::KeyboardObserverRegistry* registry);

        void Update(const ZUtil::TimeStep& step) override;
        void OnKeyPressed(int32_t keyCode, float time) override;
        void OnKeyReleased(int32_t keyCode, float time) override;

        // Created (up) on first use.
        KeyState& GetKey(int32_t keyCode);
        // The key that is down with the fewest held steps (the lowest code
        // among equals); null, and keyCode untouched, when none is down.
        KeyState* FindNewestHeldKey(int32_t& keyCode);

    private:
        std::map<int32_t, KeyState> m_Keys;
    };
}
