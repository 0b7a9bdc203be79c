#pragma once
#include <vector>

#include "Framework/Input/BufferedContactState.h"
#include "ZEngine/Input/TouchpadObserver.h"

namespace App
{
    // Per-frame states of the touchpad's contacts, buffered like pointers.
    class BufferedTouchpadInput : public ZEngine::TouchpadObserver
    {
    public:
        class TouchState : public BufferedContactState
        {
        public:
            void Submit(int phase, const b2Vec2& position) { SubmitEvent(phase, 0, position); }
        };

        explicit BufferedTouchpadInput(ZEngine::TouchpadObserverRegistry* registry);

        void PostUpdate(const ZUtil::TimeStep& step) override;
        void OnTouchEvent(int slot, int phase, const b2Vec2& position, float time) override;

        // Null for a slot outside 0 to GetTouchCount() - 1.
        TouchState* GetTouch(int slot);
        int GetTouchCount() const { return static_cast<int>(m_Touches.size()); }
        // The touch that is down with the fewest held steps (lowest slot
        // among equals); null when none is down.
        TouchState* GetNewestDownTouch();

    private:
        std::vector<TouchState> m_Touches;
    };
}
