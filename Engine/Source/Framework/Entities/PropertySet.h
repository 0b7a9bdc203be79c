#pragma once
#include "Framework/EntityId.h"
#include "Framework/Entities/PlatformFlags.h"
#include "ZUtil/Colour.h"
#include "ZUtil/QueryableMixin.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace ZUtil
{
    class BinaryReader;
}

namespace App
{
    // An entity's named properties, each kept as the text the data holds and
    // converted by the typed getters on every call (the default when missing
    // or not convertible). Of the values that apply to the running platform,
    // the one with the greatest flag mask is kept; the first of equal masks.
    class PropertySet : public ZUtil::QueryableMixin<PropertySet, const std::string&>
    {
    public:
        struct Value
        {
            PlatformFlags flags;
            int32_t tag = 0;
            std::string text;
        };

        PropertySet() = default;

        // Fills the set from a record: int32 count, then per entry the name,
        // the flags (8 bytes), an int32 tag and the value text. A count of 0
        // or less reads nothing.
        void Read(const PlatformFlags& current, ZUtil::BinaryReader& reader);

        // Adds one entry by the rule Read follows (for code that builds
        // sets; Read goes through it).
        void Add(const PlatformFlags& current, const std::string& name, const PlatformFlags& flags, int32_t tag,
                 std::string text);

        bool TryGetString(const std::string& key, std::string& out) const;
        const Value* Find(const std::string& key) const;
        std::size_t GetCount() const { return m_Values.size(); }
        // Sorted by name.
        const std::vector<std::pair<std::string, Value>>& GetValues() const { return m_Values; }

        int8_t GetInt8(const std::string& key, int8_t defaultValue) const { return Get<signed char>(key, defaultValue); }
        uint8_t GetUInt8(const std::string& key, uint8_t defaultValue) const { return Get<unsigned char>(key, defaultValue); }
        int16_t GetInt16(const std::string& key, int16_t defaultValue) const { return Get<short>(key, defaultValue); }
        uint16_t GetUInt16(const std::string& key, uint16_t defaultValue) const { return Get<unsigned short>(key, defaultValue); }
        int32_t GetInt32(const std::string& key, int32_t defaultValue) const { return Get<int>(key, defaultValue); }
        uint32_t GetUInt32(const std::string& key, uint32_t defaultValue) const { return Get<unsigned int>(key, defaultValue); }
        // The data's long is 32 bits wide: values outside that range do not read.
        long GetLong(const std::string& key, long defaultValue) const { return Get<long>(key, defaultValue); }
        unsigned long GetULong(const std::string& key, unsigned long defaultValue) const
        {
            return Get<unsigned long>(key, defaultValue);
        }
        float GetFloat(const std::string& key, float defaultValue) const { return Get<float>(key, defaultValue); }
        double GetDouble(const std::string& key, double defaultValue) const { return Get<double>(key, defaultValue); }
        int64_t GetInt64(const std::string& key, int64_t defaultValue) const { return Get<long long>(key, defaultValue); }
        uint64_t GetUInt64(const std::string& key, uint64_t defaultValue) const
        {
            return Get<unsigned long long>(key, defaultValue);
        }
        // Booleans are stored as integers: "1" is true, "true" gives the default.
        bool GetBool(const std::string& key, bool defaultValue) const { return Get<bool>(key, defaultValue); }
        // The text "rgba(r,g,b,a)"; float channels are the bytes divided by 255.
        template <typename T>
        ZUtil::Colour<T> GetColour(const std::string& key, const ZUtil::Colour<T>& defaultValue) const;
        // The unsigned 64-bit id; the null id when missing.
        EntityId GetEntityId(const std::string& key) const { return EntityId::FromValue(GetUInt64(key, 0)); }

        // The shared getters' rule, reading the text where it is kept. A
        // number that is not finite ("nan", "inf") does not read: positions,
        // sizes and times from data reach Box2D and the transforms, where it
        // would spread to the whole world. It is logged once per set and
        // property, naming the set's owner.
        template <class T>
        T Get(const std::string& key, const T& defaultValue) const
        {
            T value = defaultValue;
            return TryGet<T>(key, value) ? value : defaultValue;
        }
        template <class T>
        bool TryGet(const std::string& key, T& out) const
        {
            static_assert(ZUtil::IsQueryableType<T>, "PropertySet::TryGet reads numbers and bool only");
            const Value* value = Find(key);
            if (!value)
                return false;
            if constexpr (std::is_floating_point_v<T>)
            {
                T parsed;
                if (!ZUtil::TryFromString<T>(value->text, parsed))
                {
                    WarnIfNumber(key, value->text);
                    return false;
                }
                if (!std::isfinite(parsed))
                {
                    WarnNotFinite(key);
                    return false;
                }
                out = parsed;
                return true;
            }
            else
            {
                if (ZUtil::TryFromString<T>(value->text, out))
                    return true;
                WarnIfNumber(key, value->text);
                return false;
            }
        }

        // Who holds the set, for messages about its values: a kind ("object",
        // "layer", "behaviour record"...) and the data's id. Unnamed sets
        // are "properties".
        void SetOwner(const char* kind, uint64_t id)
        {
            m_OwnerKind = kind;
            m_OwnerId = id;
        }
        std::string DescribeOwner() const;
        // What the set gives for key, as messages about a value quote it:
        // gives "key" as "text" (both as log lines show data), or has no
        // "key" when the set lacks it.
        std::string DescribeGiven(const std::string& key) const;

        // Logs, once per set and property, that the text the key holds is or
        // holds a number that is not finite, naming the set's owner; what
        // says so and what is done instead. Lists of numbers read elsewhere
        // (ParseFloatList) report through it too.
        void WarnNotFinite(const std::string& key,
                           const char* what = "which is not a finite number; the default is used") const;
        // The same once for a text that is written as a number but does not
        // read as the property's kind of number: beyond its range ("1e39"
        // for a float, "2147483648" for an int) or signed where it cannot
        // be. A text that is no number at all ("true", a name) is not said:
        // data may give a property as a word that code reads otherwise.
        void WarnIfNumber(const std::string& key, const std::string& text) const;

        bool TryGetInt8(const std::string& key, int8_t& out) const { return TryGetAs<signed char>(key, out); }
        bool TryGetUInt8(const std::string& key, uint8_t& out) const { return TryGetAs<unsigned char>(key, out); }
        bool TryGetInt16(const std::string& key, int16_t& out) const { return TryGetAs<short>(key, out); }
        bool TryGetUInt16(const std::string& key, uint16_t& out) const { return TryGetAs<unsigned short>(key, out); }
        bool TryGetInt32(const std::string& key, int32_t& out) const { return TryGetAs<int>(key, out); }
        bool TryGetUInt32(const std::string& key, uint32_t& out) const { return TryGetAs<unsigned int>(key, out); }
        bool TryGetLong(const std::string& key, long& out) const { return TryGetAs<long>(key, out); }
        bool TryGetULong(const std::string& key, unsigned long& out) const { return TryGetAs<unsigned long>(key, out); }
        bool TryGetFloat(const std::string& key, float& out) const { return TryGetAs<float>(key, out); }
        bool TryGetDouble(const std::string& key, double& out) const { return TryGetAs<double>(key, out); }
        bool TryGetInt64(const std::string& key, int64_t& out) const { return TryGetAs<long long>(key, out); }
        bool TryGetUInt64(const std::string& key, uint64_t& out) const { return TryGetAs<unsigned long long>(key, out); }
        bool TryGetBool(const std::string& key, bool& out) const { return TryGetAs<bool>(key, out); }
        bool TryGetColour(const std::string& key, ZUtil::Colour<unsigned char>& out) const;

        // The one shared empty set.
        static const PropertySet& GetEmpty();

    private:
        template <class Parsed, class Out>
        bool TryGetAs(const std::string& key, Out& out) const
        {
            Parsed value;
            if (!TryGet<Parsed>(key, value))
                return false;
            out = static_cast<Out>(value);
            return true;
        }

        // Puts the entries from index from on in order among the ones before
        // them, by the rule Add follows.
        void Order(std::size_t from);

        // Sorted by name: sets are small, so a sorted vector finds a name
        // faster and costs far less to build than a hash map.
        std::vector<std::pair<std::string, Value>> m_Values;
        const char* m_OwnerKind = nullptr;
        uint64_t m_OwnerId = 0;
        // The properties already warned about (only bad data fills it).
        mutable std::vector<std::string> m_Warned;
    };

    extern template ZUtil::Colour<unsigned char> PropertySet::GetColour(const std::string&,
                                                                         const ZUtil::Colour<unsigned char>&) const;
    extern template ZUtil::Colour<float> PropertySet::GetColour(const std::string&, const ZUtil::Colour<float>&) const;
}
