/*
 * Maps touch ids from the pad to slots and relays each contact phase to every registered observer.
 * A began claims a free slot, a move uses the id's held slot or else a free one without claiming
 * it, and an end or cancel reports on the held slot before releasing it. Frame hooks go to the
 * same observers.
 */
#include "ZEngine/Input/TouchpadObserverRegistry.h"

#include "ZEngine/Input/PointerPhase.h"

namespace ZEngine
{
    TouchpadObserverRegistry::TouchpadObserverRegistry()
        : m_Slots(MaxTouches)
    {
    }

    void TouchpadObserverRegistry::AddObserver(TouchpadObserver* observer)
    {
        m_Observers.Add(observer);
    }

    void TouchpadObserverRegistry::RemoveObserver(TouchpadObserver* observer)
    {
        m_Observers.Remove(observer);
    }

    void TouchpadObserverRegistry::Dispatch(int slot, int phase, const b2Vec2& position, float time)
    {
        m_Observers.ForEach([&](TouchpadObserver& o) { o.OnTouchEvent(slot, phase, position, time); });
    }

    void TouchpadObserverRegistry::OnTouchBegan(uint32_t id, const b2Vec2& position, float time)
    {
        // A began for an id already held first reports Cancelled on the old slot, so observers see
        // that contact end before the new Down.
        if (m_Slots.FindHeldSlot(id) >= 0)
            EndTouch(id, PointerPhase::Cancelled, position, time);

        int slot = m_Slots.FindFreeSlot();
        // With all 4 slots held, the new contact is dropped; its later moves are still reported on
        // a slot if one comes free.
        if (slot < 0)
            return;
        // Observers hear the began while the slot still counts as free.
        Dispatch(slot, PointerPhase::Down, position, time);
        m_Slots.Hold(id, slot);
    }

    void TouchpadObserverRegistry::OnTouchMoved(uint32_t id, const b2Vec2& position, float time)
    {
        int slot = m_Slots.FindHeldSlot(id);
        if (slot < 0)
            slot = m_Slots.FindFreeSlot();
        if (slot < 0)
            return;
        Dispatch(slot, PointerPhase::Moved, position, time);
    }

    void TouchpadObserverRegistry::OnTouchEnded(uint32_t id, const b2Vec2& position, float time)
    {
        EndTouch(id, PointerPhase::Up, position, time);
    }

    void TouchpadObserverRegistry::OnTouchCancelled(uint32_t id, const b2Vec2& position, float time)
    {
        EndTouch(id, PointerPhase::Cancelled, position, time);
    }

    void TouchpadObserverRegistry::EndTouch(uint32_t id, int phase, const b2Vec2& position, float time)
    {
        int slot = m_Slots.FindHeldSlot(id);
        if (slot < 0)
            return;
        Dispatch(slot, phase, position, time);
        // The slot is released only after observers hear the end, just as Down is sent before
        // Hold.
        m_Slots.End(id, phase);
    }

    void TouchpadObserverRegistry::CancelAll()
    {
        // Each pass ends one held id, so the loop stops. Cancels go out smallest id first, with a
        // zero position and time.
        while (m_Slots.HasHeldContacts())
            EndTouch(m_Slots.GetSmallestHeldId(), PointerPhase::Cancelled, b2Vec2(0.0f, 0.0f), 0.0f);
    }

    void TouchpadObserverRegistry::PreUpdate(const ZUtil::TimeStep& step)
    {
        m_Observers.ForEach([&](TouchpadObserver& o) { o.PreUpdate(step); });
    }

    void TouchpadObserverRegistry::PostUpdate(const ZUtil::TimeStep& step)
    {
        m_Observers.ForEach([&](TouchpadObserver& o) { o.PostUpdate(step); });
    }
}
