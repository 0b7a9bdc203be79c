#include "Framework/Entities/PropertySet.h"

#include "ZUtil/BinaryReader.h"
#include "ZUtil/TryParse.h"

#include <algorithm>

namespace App
{
    namespace
    {
        template <class Values>
        auto LowerBound(Values& values, const std::string& name)
        {
            return std::lower_bound(values.begin(), values.end(), name,
                                    [](const auto& entry, const std::string& key) { return entry.first < key; });
        }
    }

    void PropertySet::Read(const PlatformFlags& current, ZUtil::BinaryReader& reader)
    {
        const int32_t count = reader.ReadInt32();
        // Room for what a set usually holds; a larger (or corrupt) count
        // grows the list only as entries arrive.
        if (count > 0)
            m_Values.reserve(m_Values.size() + std::min<std::size_t>(static_cast<std::size_t>(count), 32));
        std::string name;
        for (int32_t i = 0; i < count; ++i)
        {
            reader.ReadString(name);
            PlatformFlags flags;
            flags.Read(reader);
            const int32_t tag = reader.ReadInt32();
            std::string text;
            reader.ReadString(text);
            Add(current, name, flags, tag, std::move(text));
        }
    }

    void PropertySet::Add(const PlatformFlags& current, const std::string& name, const PlatformFlags& flags, int32_t tag,
                          std::string text)
    {
        if (!current.Contains(flags))
            return;
        // Names usually arrive in order: then the new one simply goes last.
        if (m_Values.empty() || m_Values.back().first < name)
        {
            m_Values.emplace_back(name, Value{flags, tag, std::move(text)});
            return;
        }
        const auto found = LowerBound(m_Values, name);
        if (found == m_Values.end() || found->first != name)
            m_Values.insert(found, {name, Value{flags, tag, std::move(text)}});
        else if (found->second.flags < flags)
            found->second = Value{flags, tag, std::move(text)};
    }

    const PropertySet::Value* PropertySet::Find(const std::string& key) const
    {
        const auto found = LowerBound(m_Values, key);
        return found == m_Values.end() || found->first != key ? nullptr : &found->second;
    }

    bool PropertySet::TryGetString(const std::string& key, std::string& out) const
    {
        const Value* value = Find(key);
        if (!value)
            return false;
        out = value->text;
        return true;
    }

    template <typename T>
    ZUtil::Colour<T> PropertySet::GetColour(const std::string& key, const ZUtil::Colour<T>& defaultValue) const
    {
        const Value* value = Find(key);
        ZUtil::Colour<T> colour = defaultValue;
        return value && ZUtil::TryParse(value->text, colour) ? colour : defaultValue;
    }

    template ZUtil::Colour<unsigned char> PropertySet::GetColour(const std::string&,
                                                                  const ZUtil::Colour<unsigned char>&) const;
    template ZUtil::Colour<float> PropertySet::GetColour(const std::string&, const ZUtil::Colour<float>&) const;

    bool PropertySet::TryGetColour(const std::string& key, ZUtil::Colour<unsigned char>& out) const
    {
        const Value* value = Find(key);
        return value && ZUtil::TryParse(value->text, out);
    }

    const PropertySet& PropertySet::GetEmpty()
    {
        static const PropertySet empty;
        return empty;
    }
}
