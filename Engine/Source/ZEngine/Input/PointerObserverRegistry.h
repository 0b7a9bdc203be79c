#pragma once
#include <cstdint>

#include "ZEngine/Input/ContactSlots.h"
#include "ZEngine/Input/ObserverSet.h"
#include "ZEngine/Input/PointerObserver.h"

namespace ZEngine
{
    // Mouse buttons, touch contacts and the wheel. Positions are window
    // pixels with y up. Contacts are reported to observers by slot (0 to 11).
    class PointerObserverRegistry
    {
    public:
        static constexpr int MaxPointers = 12;

        PointerObserverRegistry();
        PointerObserverRegistry(const PointerObserverRegistry&) = delete;
        PointerObserverRegistry& operator=(const PointerObserverRegistry&) = delete;

        void AddObserver(PointerObserver* observer);
        void RemoveObserver(PointerObserver* observer);

        int GetMaxPointers() const { return m_Slots.GetSlotCount(); }
        int FindFreeSlot() const { return m_Slots.FindFreeSlot(); }

        // A down for an id that is still down (its release was lost) first
        // cancels the old contact, so its slot is not held for ever.
        void OnPointerDown(uint32_t id, int kind, const b2Vec2& position, float time);
        // A contact that is not down hovers on the lowest free slot without
        // claiming it.
        void OnPointerMove(uint32_t id, int kind, const b2Vec2& position, float time);
        void OnPointerUp(uint32_t id, int kind, const b2Vec2& position, float time);
        void OnPointerCancel(uint32_t id, int kind, const b2Vec2& position, float time);
        void EndPointer(uint32_t id, int phase, int kind, const b2Vec2& position, float time);
        // Cancels every contact that is down, smallest id first.
        void CancelAll();

        void OnScroll(float delta, float time);

        void PreUpdate(const ZUtil::TimeStep& step);
        void PostUpdate(const ZUtil::TimeStep& step);

    private:
        void Dispatch(int slot, int phase, int kind, const b2Vec2& position, float time);

        ContactSlots m_Slots;
        ObserverSet<PointerObserver> m_Observers;
    };
}
