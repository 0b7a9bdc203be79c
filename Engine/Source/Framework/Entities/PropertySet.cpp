#include "Framework/Entities/PropertySet.h"

#include "ZLog/Log.h"
#include "ZUtil/BinaryReader.h"
#include "ZUtil/DataPath.h"
#include "ZUtil/TryParse.h"

#include <algorithm>
#include <iterator>
#include <memory>

namespace App
{
    namespace
    {
        // std::string's own order; most names already differ in their first
        // byte, which settles them without a call to memcmp.
        bool NameLess(const std::string& a, const std::string& b)
        {
            if (!a.empty() && !b.empty() && a[0] != b[0])
                return static_cast<unsigned char>(a[0]) < static_cast<unsigned char>(b[0]);
            return a < b;
        }

        template <class Values>
        auto LowerBound(Values& values, const std::string& name)
        {
            return std::lower_bound(values.begin(), values.end(), name,
                                    [](const auto& entry, const std::string& key) { return NameLess(entry.first, key); });
        }
    }

    void PropertySet::Read(const PlatformFlags& current, ZUtil::BinaryReader& reader)
    {
        const int32_t count = reader.ReadInt32();
        if (count <= 0)
            return;
        // Room for what a set usually holds; a larger (or corrupt) count
        // grows the list only as entries arrive.
        const std::size_t before = m_Values.size();
        m_Values.reserve(before + std::min<std::size_t>(static_cast<std::size_t>(count), 32));
        // Entries that apply are appended as they come and put in order once
        // at the end (also when a read fails: what was read stays, in order).
        bool partial = false;
        try
        {
            for (int32_t i = 0; i < count; ++i)
            {
                // Read in place; an entry for other platforms is dropped.
                auto& entry = m_Values.emplace_back();
                partial = true;
                reader.ReadString(entry.first);
                entry.second.flags.Read(reader);
                entry.second.tag = reader.ReadInt32();
                reader.ReadString(entry.second.text);
                partial = false;
                if (!current.Contains(entry.second.flags))
                    m_Values.pop_back();
            }
        }
        catch (...)
        {
            if (partial)
                m_Values.pop_back();
            Order(before);
            throw;
        }
        Order(before);
    }

    void PropertySet::Order(std::size_t from)
    {
        // Entries before from are in order with unique names: most sets
        // arrive in order and end here.
        const std::size_t count = m_Values.size();
        std::size_t unordered = std::max<std::size_t>(from, 1);
        while (unordered < count && NameLess(m_Values[unordered - 1].first, m_Values[unordered].first))
            ++unordered;
        if (unordered >= count)
            return;
        // Positions are sorted, not entries, so each entry moves once. The
        // insertion sort passes only greater names: equal names keep the
        // order they arrived in.
        std::size_t onStack[32];
        std::unique_ptr<std::size_t[]> onHeap;
        std::size_t* order = onStack;
        if (count > std::size(onStack))
        {
            onHeap = std::make_unique<std::size_t[]>(count);
            order = onHeap.get();
        }
        for (std::size_t i = 0; i < count; ++i)
            order[i] = i;
        for (std::size_t i = unordered; i < count; ++i)
        {
            const std::size_t position = order[i];
            std::size_t at = i;
            for (; at > 0 && NameLess(m_Values[position].first, m_Values[order[at - 1]].first); --at)
                order[at] = order[at - 1];
            order[at] = position;
        }
        bool duplicates = false;
        for (std::size_t i = 1; i < count && !duplicates; ++i)
            duplicates = m_Values[order[i]].first == m_Values[order[i - 1]].first;
        if (!duplicates)
        {
            // Each cycle of the permutation in place: no new list.
            for (std::size_t i = 0; i < count; ++i)
            {
                if (order[i] == i)
                    continue;
                std::pair<std::string, Value> first = std::move(m_Values[i]);
                std::size_t at = i;
                for (;;)
                {
                    const std::size_t source = order[at];
                    order[at] = at;
                    if (source == i)
                    {
                        m_Values[at] = std::move(first);
                        break;
                    }
                    m_Values[at] = std::move(m_Values[source]);
                    at = source;
                }
            }
            return;
        }
        // Of equal names, the first entry with the greatest flag mask stays.
        std::vector<std::pair<std::string, Value>> sorted;
        sorted.reserve(count);
        for (std::size_t i = 0; i < count;)
        {
            std::size_t best = order[i];
            std::size_t next = i + 1;
            for (; next < count && m_Values[order[next]].first == m_Values[order[i]].first; ++next)
                if (m_Values[best].second.flags < m_Values[order[next]].second.flags)
                    best = order[next];
            sorted.push_back(std::move(m_Values[best]));
            i = next;
        }
        m_Values.swap(sorted);
    }

    void PropertySet::Add(const PlatformFlags& current, const std::string& name, const PlatformFlags& flags, int32_t tag,
                          std::string text)
    {
        if (!current.Contains(flags))
            return;
        // Names usually arrive in order: then the new one simply goes last.
        if (m_Values.empty() || NameLess(m_Values.back().first, name))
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

    std::string PropertySet::DescribeOwner() const
    {
        if (!m_OwnerKind)
            return "properties";
        return std::string(m_OwnerKind) + " " + std::to_string(m_OwnerId);
    }

    std::string PropertySet::DescribeGiven(const std::string& key) const
    {
        const Value* value = Find(key);
        if (!value)
            return "has no " + ZUtil::QuoteDataName(key);
        return "gives " + ZUtil::QuoteDataName(key) + " as " + ZUtil::QuoteDataName(value->text);
    }

    void PropertySet::WarnNotFinite(const std::string& key, const char* what) const
    {
        if (std::find(m_Warned.begin(), m_Warned.end(), key) != m_Warned.end())
            return;
        m_Warned.push_back(key);
        ZLog::Log::GetInstance()->Write(ZLog::LOG_WARNING, "",
                                        "The " + DescribeOwner() + " " + DescribeGiven(key) + ", " + what + ".");
    }

    void PropertySet::WarnIfNumber(const std::string& key, const std::string& text) const
    {
        // An optional sign, then a digit or a point and a digit.
        std::size_t at = text.size() > 0 && (text[0] == '+' || text[0] == '-') ? 1 : 0;
        const auto digit = [&](std::size_t i) { return i < text.size() && text[i] >= '0' && text[i] <= '9'; };
        if (digit(at) || (at < text.size() && text[at] == '.' && digit(at + 1)))
            WarnNotFinite(key, "which is beyond the range of the numbers it may hold; the default is used");
    }
}
