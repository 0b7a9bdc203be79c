#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

namespace ZEngine
{
    // Maps the platform's contact ids, which may be any numbers, onto a fixed
    // number of small slot indices: the lowest free slot is taken on a down
    // and given back when the contact ends.
    class ContactSlots
    {
    public:
        explicit ContactSlots(int slotCount);

        int GetSlotCount() const { return static_cast<int>(m_SlotStates.size()); }

        // The lowest slot not in use; -1 when all are.
        int FindFreeSlot() const;
        // The slot of a contact that is down; -1 when it is not.
        int FindHeldSlot(uint32_t id) const;
        bool HasHeldContacts() const { return !m_Held.empty(); }
        uint32_t GetSmallestHeldId() const { return m_Held.begin()->first; }

        void Hold(uint32_t id, int slot);
        // Stores the ending phase (up or cancelled) in the slot, which frees it.
        void End(uint32_t id, int phase);

    private:
        // The phase last applied to each slot; only "down" (1) means in use.
        std::vector<int> m_SlotStates;
        std::map<uint32_t, int> m_Held;
    };
}
