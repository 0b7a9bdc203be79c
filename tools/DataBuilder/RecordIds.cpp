/*
 * Rejects a repeated record id within one file, naming both records by the labels DescribeRecord
 * builds from a kind and an optional "name" property.
 */
#include "DataBuilder/RecordIds.h"

#include <stdexcept>

namespace Fenmoor::DataBuilder
{
    void RecordIds::Add(uint64_t id, const std::string& record)
    {
        if (id == 0)
            return;
        // On a clash emplace leaves the first record in place, so at->second names the earlier
        // one.
        const auto [at, added] = m_Records.emplace(id, record);
        if (!added)
            throw std::invalid_argument(m_File + " has two records with the id " + std::to_string(id) + ": " +
                                        at->second + " and " + record);
    }

    std::string DescribeRecord(const std::string& kind, const Properties& properties)
    {
        for (const Property& property : properties)
            if (property.name == "name")
                return kind + " '" + property.value + "'";
        return kind;
    }
}
