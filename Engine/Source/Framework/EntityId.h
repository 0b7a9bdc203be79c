#pragma once
#include <cstdint>

namespace App
{
    // The 64-bit id of an entity in the data, kept as its two 32-bit halves;
    // 0 is the null id (no entity).
    class EntityId
    {
    public:
        EntityId() = default;
        EntityId(uint32_t low, uint32_t high) : m_Low(low), m_High(high) {}

        bool IsNull() const { return m_Low == 0 && m_High == 0; }
        uint64_t GetValue() const { return (uint64_t(m_High) << 32) | m_Low; }
        uint32_t GetLow() const { return m_Low; }
        uint32_t GetHigh() const { return m_High; }

    private:
        uint32_t m_Low = 0;
        uint32_t m_High = 0;
    };
}
