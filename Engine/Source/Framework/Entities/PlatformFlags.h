#pragma once
#include <cstdint>
#include <string>

namespace ZUtil
{
    class BinaryReader;
}

namespace App
{
    // A 64-bit mask of platform and feature tags. Every property value and
    // animation record of the data carries one saying where it is meant to
    // be used; the running platform has one too, and a record applies when
    // the platform's mask contains the record's.
    class PlatformFlags
    {
    public:
        PlatformFlags() = default;
        PlatformFlags(uint32_t low, uint32_t high) : m_Low(low), m_High(high) {}
        // The tags of a comma-separated list; unknown names (including names
        // with blanks around them and empty tokens) add nothing.
        explicit PlatformFlags(const std::string& tagList);

        static PlatformFlags FromValue(uint64_t value)
        {
            return PlatformFlags(static_cast<uint32_t>(value), static_cast<uint32_t>(value >> 32));
        }
        // The bit of one tag name (exact, case-sensitive), or the empty mask.
        static PlatformFlags FromTagName(const std::string& name);

        void Clear() { m_Low = m_High = 0; }
        // Eight bytes, little-endian.
        void Read(ZUtil::BinaryReader& reader);

        uint64_t GetValue() const { return (uint64_t(m_High) << 32) | m_Low; }
        uint32_t GetLow() const { return m_Low; }
        uint32_t GetHigh() const { return m_High; }
        bool IsEmpty() const { return m_Low == 0 && m_High == 0; }

        PlatformFlags operator|(const PlatformFlags& other) const
        {
            return PlatformFlags(m_Low | other.m_Low, m_High | other.m_High);
        }
        PlatformFlags operator|(uint64_t value) const { return *this | FromValue(value); }
        PlatformFlags& operator|=(const PlatformFlags& other) { return *this = *this | other; }
        PlatformFlags& operator|=(uint64_t value) { return *this = *this | value; }
        bool operator<(const PlatformFlags& other) const { return GetValue() < other.GetValue(); }
        bool operator==(const PlatformFlags& other) const { return GetValue() == other.GetValue(); }
        bool operator!=(const PlatformFlags& other) const { return !(*this == other); }

        // Every bit of other is set here (always true for an empty other).
        bool Contains(const PlatformFlags& other) const
        {
            return (m_Low & other.m_Low) == other.m_Low && (m_High & other.m_High) == other.m_High;
        }

    private:
        uint32_t m_Low = 0;
        uint32_t m_High = 0;
    };
}
