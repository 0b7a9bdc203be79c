#pragma once
#include <vector>

#include "Framework/Input/BufferedContactState.h"
#include "ZEngine/Input/PointerObserver.h"

namespace App
{
    // Per-frame pointer states, the wheel movement of the frame, and the
    // primary pointer that single-pointer interfaces follow.
    class BufferedPointerInput : public ZEngine::PointerObserver
    {
    public:
        class PointerState : public BufferedContactState
        {
        public:
            // The source of the latest event applied (1 left button, 2 right
            // button, 6 touch, 0 cancelled by a cancel-all).
            int GetKind() const { return m_Kind; }
            void Submit(int phase, int kind, const b2Vec2& position) { SubmitEvent(phase, kind, position); }
        };

        explicit BufferedPointerInput(ZEngine::PointerObserverRegistry* registry);

        void PreUpdate(const ZUtil::TimeStep& step) override;
        void PostUpdate(const ZUtil::TimeStep& step) override;
        void OnPointerEvent(int slot, int phase, int kind, const b2Vec2& position, float time) override;
        void OnScroll(float delta, float time) override;

        // Null for a slot outside 0 to GetPointerCount() - 1.
        PointerState* GetPointer(int slot);
        int GetPointerCount() const { return static_cast<int>(m_Pointers.size()); }
        // The pointer that is down with the fewest held steps (lowest slot
        // among equals); null when none is down.
        PointerState* GetNewestDownPointer();
        // A copy of the primary pointer's state, blank (up, kind 0, at the
        // origin) when there is none.
        const PointerState* GetPrimaryPointer() const { return &m_Primary; }
        // Wheel notches received since the end of the last frame.
        float GetScrollDelta() const { return m_ScrollDelta; }

    private:
        // Values of the primary index besides a slot.
        static constexpr int NoPrimary = -1;
        static constexpr int NoPrimaryUntilAllUp = -2;

        bool IsAnyPointerDown() const;
        void ChoosePrimary();

        std::vector<PointerState> m_Pointers;
        float m_ScrollDelta = 0.0f;
        PointerState m_Primary;
        int m_PrimaryIndex = NoPrimary;
    };
}
