/*
 * Add counts every refused record and keeps each distinct id in a set; only the first NamedIds
 * distinct ids get their two records described. Describe turns that state into one message, and
 * Report logs it as a warning and empties the state for the next file.
 */
#include "Framework/Runtime/RepeatedRecordIds.h"

#include "Framework/Runtime/EntityDescription.h"
#include "ZLog/Log.h"
#include "ZLog/LogLevel.h"

#include <exception>

namespace App
{
    // Called once per refused record. For example, id 5 added twice gives m_Repeats 2, one entry
    // in m_Ids and a named entry with repeats 2. A later repeat of an id that was never named only
    // raises the counts.
    void RepeatedRecordIds::Add(uint64_t id, const Entity& holder, const Entity& repeat)
    {
        ++m_Repeats;
        if (!m_Ids.insert(id).second)
        {
            for (NamedId& named : m_Named)
                if (named.id == id)
                    ++named.repeats;
            return;
        }
        // Only the named ones are described: a description costs, and the
        // records may be gone by the time the file has been read.
        if (m_Named.size() < NamedIds)
            m_Named.push_back({id, DescribeEntity(holder), DescribeEntity(repeat), 1});
    }

    std::string RepeatedRecordIds::Describe(const std::string& source) const
    {
        if (m_Repeats == 0)
            return std::string();
        // A single repeat means a single id, and that id is always named because NamedIds is at
        // least 1.
        if (m_Repeats == 1)
        {
            const NamedId& named = m_Named.front();
            return source + ": two records have the id " + std::to_string(named.id) + ", " + named.holder + " and " +
                   named.firstRepeat + "; the id stays with the first, and the second is left out of lookups by id.";
        }
        std::string message = source + ": " + std::to_string(m_Repeats) +
                              " records have an id that an earlier record holds (" + std::to_string(m_Ids.size()) +
                              (m_Ids.size() == 1 ? " id" : " ids") + "): ";
        const std::size_t start = message.size();
        std::size_t named = 0;
        for (; named < m_Named.size(); ++named)
        {
            const NamedId& id = m_Named[named];
            std::string part = (named == 0 ? "the id " : "; the id ") + std::to_string(id.id) + ", " + id.holder +
                               " and " + id.firstRepeat;
            if (id.repeats > 1)
                part += " (" + std::to_string(id.repeats) + " later records)";
            // The first named id is always added. Each later one is added only while the naming
            // text after the prefix stays within MaxNamingBytes, and the first one that would
            // overflow ends the list.
            if (named > 0 && message.size() - start + part.size() > MaxNamingBytes)
                break;
            message += part;
        }
        // Counts the ids left unnamed, whether beyond NamedIds or cut off by the byte limit. For
        // example, 5 ids with 2 named gives "; and 3 more ids".
        if (m_Ids.size() > named)
        {
            const std::size_t more = m_Ids.size() - named;
            message += "; and " + std::to_string(more) + (more == 1 ? " more id" : " more ids");
        }
        return message + ". Each id stays with its first record, and the later ones are left out of lookups by id.";
    }

    // The message is built before the state is reset. The reset happens even when there is nothing
    // to report.
    void RepeatedRecordIds::Report(const std::string& source)
    {
        const std::string message = Describe(source);
        m_Named.clear();
        m_Ids.clear();
        m_Repeats = 0;
        if (!message.empty())
            ZLog::Log::GetInstance()->Write(ZLog::LOG_WARNING, "Framework/Runtime", message);
    }
}
