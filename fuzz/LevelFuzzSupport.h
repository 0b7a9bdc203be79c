#pragma once
// What the level fuzz targets share: one project read from builder bytes
// (no application), and standard output out of the way, where every refused
// input is logged.
#include <cstdio>
#include <memory>
#include <vector>

#include "Framework/Runtime/ProjectRuntime.h"
#include "ZUtil/BinaryReader.h"

#include "DataBuilder/ProjectFileWriter.h"

namespace LevelFuzz
{
    inline App::ProjectRuntime* BuilderProject()
    {
        static const std::unique_ptr<App::ProjectRuntime> project = [] {
            const std::vector<char> bytes = Fenmoor::DataBuilder::ProjectBytes(Fenmoor::DataBuilder::ProjectRecord());
            const auto reader = ZUtil::BinaryReader::FromVector(bytes);
            return std::make_unique<App::ProjectRuntime>(nullptr, *reader);
        }();
        return project.get();
    }

    inline void QuietLog()
    {
        if (std::freopen("/dev/null", "w", stdout) == nullptr)
            return;
    }
}
