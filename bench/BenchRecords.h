#pragma once
// Records of the projects and levels benchmarks write with the data builder.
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

    // A project of one level, levelFile, which is also its start level.
    inline Fenmoor::DataBuilder::ProjectRecord OneLevelProject(const char* levelFile)
    {
        Fenmoor::DataBuilder::ProjectRecord project;
        project.id = 1;
        project.properties = {{"startLevel", "500"}};
        Fenmoor::DataBuilder::LevelEntryRecord entry;
        entry.id = 500;
        entry.levelFile = levelFile;
        project.levels = {entry};
        return project;
    }
}
