#pragma once
#include <cstdint>

#include "ZEngine/Input/ContactSlots.h"
#include "ZEngine/Input/ObserverSet.h"
#include "ZEngine/Input/TouchpadObserver.h"

namespace ZEngine
{
    // Contacts of an indirect touch surface, in the pad's own coordinates,
    // reported to observers by slot (0 to 3). Works like the pointer registry.
    class TouchpadObserverRegistry
    {
    public:
        static constexpr int MaxTouches = 4;

        TouchpadObserverRegistry();
        TouchpadObserverRegistry(const TouchpadObserverRegistry&) = delete;
        TouchpadObserverRegistry& operator=(const TouchpadObserverRegistry&) = delete;

        void AddObserver(TouchpadObserver* observer);
        void RemoveObserver(TouchpadObserver* observer);

        int GetMaxTouches() const { return m_Slots.GetSlotCount(); }
        int FindFreeSlot() const { return m_Slots.FindFreeSlot(); }

        // A began for an id that is still down first cancels the old contact.
        void OnTouchBegan(uint32_t id, const b2Vec2& position, float time);
        void OnTouchMoved(uint32_t id, const b2Vec2& position, float time);
        void OnTouchEnded(uint32_t id, const b2Vec2& position, float time);
        void OnTouchCancelled(uint32_t id, const b2Vec2& position, float time);
        void EndTouch(uint32_t id, int phase, const b2Vec2& position, float time);
        void CancelAll();

        void PreUpdate(const ZUtil::TimeStep& step);
        void PostUpdate(const ZUtil::TimeStep& step);

    private:
        void Dispatch(int slot, int phase, const b2Vec2& position, float time);

        ContactSlots m_Slots;
        ObserverSet<TouchpadObserver> m_Observers;
    };
}
