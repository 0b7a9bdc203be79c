/*
 * Records key presses and releases into one buffered state per key code; Update closes a frame by
 * stepping every key seen so far.
 */
#include "Framework/Input/BufferedKeyboardInput.h"

namespace App
{
    BufferedKeyboardInput::BufferedKeyboardInput(ZEngine::KeyboardObserverRegistry* registry)
        : ZEngine::KeyboardObserver(registry)
    {
    }

    void BufferedKeyboardInput::Update(const ZUtil::TimeStep&)
    {
        for (auto& entry : m_Keys)
            entry.second.Step();
    }

    void BufferedKeyboardInput::OnKeyPressed(int32_t keyCode, float)
    {
        // Submit queues the change when another change is already showing this frame.
        m_Keys[keyCode].Submit(1);
    }

    void BufferedKeyboardInput::OnKeyReleased(int32_t keyCode, float)
    {
        m_Keys[keyCode].Submit(0);
    }

    BufferedKeyboardInput::KeyState& BufferedKeyboardInput::GetKey(int32_t keyCode)
    {
        return m_Keys[keyCode];
    }

    BufferedKeyboardInput::KeyState* BufferedKeyboardInput::FindNewestHeldKey(int32_t& keyCode)
    {
        KeyState* newest = nullptr;
        for (auto& [code, state] : m_Keys)
        {
            // Codes run in ascending map order and the test is strict, so ties keep the lowest
            // code.
            if (state.IsDown() && (!newest || state.GetHeldSteps() < newest->GetHeldSteps()))
            {
                newest = &state;
                keyCode = code;
            }
        }
        return newest;
    }
}
