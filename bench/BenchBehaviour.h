#pragma once
// A behaviour record for the levels benchmarks write with the data builder.
#include "DataBuilder/ProjectFileWriter.h"

#include <cstdint>
#include <utility>

namespace FenmoorBench
{
    inline Fenmoor::DataBuilder::BehaviourRecord Behaviour(uint64_t id, const char* name,
                                                           Fenmoor::DataBuilder::Properties properties = {})
    {
        Fenmoor::DataBuilder::BehaviourRecord record;
        record.id = id;
        record.name = name;
        record.properties = std::move(properties);
        return record;
    }
}
