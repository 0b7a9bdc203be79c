#pragma once
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>

namespace ZUtil
{
    class BinaryReader;
}

namespace App
{
    // The 64-bit id of an entity in the data, kept as its two 32-bit halves;
    // 0 is the null id (no entity). A null id equals no id, itself included:
    // a reference that is not set never matches anything. Where nulls must
    // match (or as a key of a hashed container that may meet a null id) use
    // IsNull() and GetValue().
    class EntityId
    {
    public:
        EntityId() = default;
        EntityId(uint32_t low, uint32_t high) : m_Low(low), m_High(high) {}
        // Eight bytes, little-endian (low word first).
        explicit EntityId(ZUtil::BinaryReader& reader) { Read(reader); }
        // Unsigned decimal text; text that does not read gives the null id.
        explicit EntityId(const std::string& text);

        static EntityId FromValue(uint64_t value)
        {
            return EntityId(static_cast<uint32_t>(value), static_cast<uint32_t>(value >> 32));
        }

        void Clear() { m_Low = m_High = 0; }
        void Read(ZUtil::BinaryReader& reader);

        bool IsNull() const { return m_Low == 0 && m_High == 0; }
        uint64_t GetValue() const { return (uint64_t(m_High) << 32) | m_Low; }
        uint32_t GetLow() const { return m_Low; }
        uint32_t GetHigh() const { return m_High; }

        bool operator==(const EntityId& other) const
        {
            return !IsNull() && !other.IsNull() && m_Low == other.m_Low && m_High == other.m_High;
        }
        bool operator!=(const EntityId& other) const { return !(*this == other); }
        bool operator<(const EntityId& other) const { return GetValue() < other.GetValue(); }

        uint32_t GetHash() const { return m_High ^ (m_Low + (m_High << 6) + (m_High >> 2)); }

        // The unsigned decimal number.
        std::string ToString() const;

    private:
        uint32_t m_Low = 0;
        uint32_t m_High = 0;
    };

    // "'", the decimal number, "'".
    std::ostream& operator<<(std::ostream& stream, const EntityId& id);

    // The text conversions of ZUtil's family (ZUtil/TryParse.h,
    // ZUtil/ToString.h) for ids, beside the id rather than in ZUtil, which
    // knows nothing of entities: the generic readers and writers
    // (ZUtil::FromStringOrDefault, ZUtil::LexicalCast, property getters) find
    // them by argument-dependent lookup.
    // An unsigned 64-bit number; false, out unchanged, otherwise.
    bool TryParse(const std::string& text, EntityId& out);
    // The decimal digits of the id's unsigned 64-bit value.
    bool ToString(const EntityId& value, std::string& out);

    // For hashed containers of non-null ids.
    struct EntityIdHash
    {
        std::size_t operator()(const EntityId& id) const { return id.GetHash(); }
    };
}
