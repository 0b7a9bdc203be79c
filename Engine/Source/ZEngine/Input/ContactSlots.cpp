/*
 * Tracks which of a fixed set of slots are taken: each slot's last phase says whether it is in
 * use, and a map from contact id to slot finds a contact's slot again when it moves or ends.
 */
#include "ZEngine/Input/ContactSlots.h"

#include "ZEngine/Input/PointerPhase.h"

namespace ZEngine
{
    ContactSlots::ContactSlots(int slotCount)
        : m_SlotStates(static_cast<size_t>(slotCount), PointerPhase::Up)
    {
    }

    int ContactSlots::FindFreeSlot() const
    {
        // A slot whose contact was cancelled is free again, just like one whose contact went up.
        for (size_t slot = 0; slot < m_SlotStates.size(); ++slot)
            if (m_SlotStates[slot] != PointerPhase::Down)
                return static_cast<int>(slot);
        return -1;
    }

    int ContactSlots::FindHeldSlot(uint32_t id) const
    {
        auto found = m_Held.find(id);
        return found == m_Held.end() ? -1 : found->second;
    }

    void ContactSlots::Hold(uint32_t id, int slot)
    {
        m_SlotStates[static_cast<size_t>(slot)] = PointerPhase::Down;
        m_Held[id] = slot;
    }

    void ContactSlots::End(uint32_t id, int phase)
    {
        auto found = m_Held.find(id);
        if (found == m_Held.end())
            return;
        m_SlotStates[static_cast<size_t>(found->second)] = phase;
        m_Held.erase(found);
    }
}
