/*
 * Maps platform contact ids to slots through ContactSlots and reports each contact's down, move,
 * up and cancel to the observers by slot, along with wheel steps and frame updates. A contact
 * claims a slot on down and gives it up in EndPointer, which both up and cancel go through; moves
 * never claim a slot.
 */
#include "ZEngine/Input/PointerObserverRegistry.h"

namespace ZEngine
{
    PointerObserverRegistry::PointerObserverRegistry()
        : m_Slots(MaxPointers)
    {
    }

    void PointerObserverRegistry::AddObserver(PointerObserver* observer)
    {
        m_Observers.Add(observer);
    }

    void PointerObserverRegistry::RemoveObserver(PointerObserver* observer)
    {
        m_Observers.Remove(observer);
    }

    void PointerObserverRegistry::Dispatch(int slot, int phase, int kind, const b2Vec2& position, float time)
    {
        m_Observers.ForEach([&](PointerObserver& o) { o.OnPointerEvent(slot, phase, kind, position, time); });
    }

    void PointerObserverRegistry::OnPointerDown(uint32_t id, int kind, const b2Vec2& position, float time)
    {
        if (m_Slots.FindHeldSlot(id) >= 0)
            EndPointer(id, PointerPhase::Cancelled, kind, position, time);

        int slot = m_Slots.FindFreeSlot();
        // When every slot is held, the down is dropped and no observer hears it.
        if (slot < 0)
            return;
        // Observers hear the down while the slot still counts as free.
        Dispatch(slot, PointerPhase::Down, kind, position, time);
        m_Slots.Hold(id, slot);
    }

    void PointerObserverRegistry::OnPointerMove(uint32_t id, int kind, const b2Vec2& position, float time)
    {
        int slot = m_Slots.FindHeldSlot(id);
        if (slot < 0)
            slot = m_Slots.FindFreeSlot();
        // A contact that holds no slot, while every slot is held, is dropped.
        if (slot < 0)
            return;
        Dispatch(slot, PointerPhase::Moved, kind, position, time);
    }

    void PointerObserverRegistry::OnPointerUp(uint32_t id, int kind, const b2Vec2& position, float time)
    {
        EndPointer(id, PointerPhase::Up, kind, position, time);
    }

    void PointerObserverRegistry::OnPointerCancel(uint32_t id, int kind, const b2Vec2& position, float time)
    {
        EndPointer(id, PointerPhase::Cancelled, kind, position, time);
    }

    void PointerObserverRegistry::EndPointer(uint32_t id, int phase, int kind, const b2Vec2& position, float time)
    {
        int slot = m_Slots.FindHeldSlot(id);
        if (slot < 0)
            return;
        // Observers hear the end while the slot is still held, and End then receives the phase as
        // well.
        Dispatch(slot, phase, kind, position, time);
        m_Slots.End(id, phase);
    }

    void PointerObserverRegistry::CancelAll()
    {
        // Each pass ends the smallest held id, so the loop relies on End letting that id go.
        // Observers see kind None, position (0,0) and time 0 for these cancellations.
        while (m_Slots.HasHeldContacts())
            EndPointer(m_Slots.GetSmallestHeldId(), PointerPhase::Cancelled, PointerKind::None, b2Vec2(0.0f, 0.0f), 0.0f);
    }

    void PointerObserverRegistry::OnScroll(float delta, float time)
    {
        // Wheel steps carry no slot and are passed on unfiltered.
        m_Observers.ForEach([&](PointerObserver& o) { o.OnScroll(delta, time); });
    }

    void PointerObserverRegistry::PreUpdate(const ZUtil::TimeStep& step)
    {
        m_Observers.ForEach([&](PointerObserver& o) { o.PreUpdate(step); });
    }

    void PointerObserverRegistry::PostUpdate(const ZUtil::TimeStep& step)
    {
        m_Observers.ForEach([&](PointerObserver& o) { o.PostUpdate(step); });
    }
}
