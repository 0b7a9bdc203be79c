#pragma once
// Records of the projects and levels benchmarks write with the data builder.
#include "DataBuilder/AnimationSetWriter.h"
#include "DataBuilder/ProjectFileWriter.h"
#include "DataBuilder/TextureGroupWriter.h"

#include <cstdint>
#include <filesystem>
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

    // Writes the look "Block" to file: one animation, "still" (id 1), of a
    // single orange 4 x 4 texture covering the whole box.
    inline void WriteBlockLook(const std::filesystem::path& file)
    {
        namespace DB = Fenmoor::DataBuilder;
        DB::AnimationSetRecord set;
        set.group = DB::InlineGroup({DB::SolidTexture(4, 4, 200, 120, 60, 255)});
        DB::AnimationRecord still;
        still.id = 1;
        still.name = "still";
        still.frameRate = 10;
        still.frames.resize(1);
        still.frames[0].rectangle = {0.0f, 0.0f, 1.0f, 1.0f};
        set.animations = {still};
        DB::WriteAnimationSetFile(file, set);
    }
}
