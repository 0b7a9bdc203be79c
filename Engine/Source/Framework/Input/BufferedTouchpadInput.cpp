/*
 * Buffers touchpad contacts per slot, with a fixed slot count taken from the registry; events go
 * into each slot's queue, and PostUpdate closes the frame by stepping every slot.
 */
#include "Framework/Input/BufferedTouchpadInput.h"

#include "ZEngine/Input/TouchpadObserverRegistry.h"

namespace App
{
    BufferedTouchpadInput::BufferedTouchpadInput(ZEngine::TouchpadObserverRegistry* registry)
        : ZEngine::TouchpadObserver(registry)
        , m_Touches(static_cast<size_t>(registry ? registry->GetMaxTouches()
                                                 : ZEngine::TouchpadObserverRegistry::MaxTouches))
    {
    }

    void BufferedTouchpadInput::OnTouchEvent(int slot, int phase, const b2Vec2& position, float)
    {
        // Out-of-range slots are ignored, and the kind is always 0 for touches.
        if (TouchState* touch = GetTouch(slot))
            touch->Submit(phase, position);
    }

    void BufferedTouchpadInput::PostUpdate(const ZUtil::TimeStep&)
    {
        // Readers see a frame's state during the update, before this step moves current to
        // previous.
        for (TouchState& touch : m_Touches)
            touch.Step();
    }

    BufferedTouchpadInput::TouchState* BufferedTouchpadInput::GetTouch(int slot)
    {
        if (slot < 0 || slot >= GetTouchCount())
            return nullptr;
        return &m_Touches[static_cast<size_t>(slot)];
    }

    BufferedTouchpadInput::TouchState* BufferedTouchpadInput::GetNewestDownTouch()
    {
        TouchState* newest = nullptr;
        // The strict comparison in slot order keeps the lowest slot among touches with equal held
        // steps.
        for (TouchState& touch : m_Touches)
            if (touch.IsDown() && (!newest || touch.GetHeldSteps() < newest->GetHeldSteps()))
                newest = &touch;
        return newest;
    }
}
