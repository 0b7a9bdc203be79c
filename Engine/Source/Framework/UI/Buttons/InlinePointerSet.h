#pragma once
#include <array>
#include <cstddef>

namespace App
{
    // A set of at most Capacity non-null pointers kept inside its owner, so
    // that tracking what holds a button down allocates nothing per press.
    // Order is not kept: removal moves the last element into the gap.
    template <class T, std::size_t Capacity>
    class InlinePointerSet
    {
    public:
        bool Contains(const T* item) const
        {
            for (std::size_t i = 0; i < m_Size; ++i)
                if (m_Items[i] == item)
                    return true;
            return false;
        }
        // False, and nothing stored, when item is null, already held or the
        // set is full.
        bool Insert(T* item)
        {
            if (!item || m_Size == Capacity || Contains(item))
                return false;
            m_Items[m_Size++] = item;
            return true;
        }
        void Erase(const T* item)
        {
            for (std::size_t i = 0; i < m_Size; ++i)
                if (m_Items[i] == item)
                {
                    m_Items[i] = m_Items[--m_Size];
                    m_Items[m_Size] = nullptr;
                    return;
                }
        }
        void Clear()
        {
            m_Items.fill(nullptr);
            m_Size = 0;
        }
        std::size_t Size() const { return m_Size; }
        bool Empty() const { return m_Size == 0; }

    private:
        std::array<T*, Capacity> m_Items{};
        std::size_t m_Size = 0;
    };
}
