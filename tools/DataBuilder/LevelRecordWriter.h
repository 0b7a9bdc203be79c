#pragma once
#include "DataBuilder/ProjectFileWriter.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ZUtil
{
    class BinaryWriter;
}

namespace Fenmoor::DataBuilder
{
    // A layout of a level: a screen's worth of it.
    struct LayoutRecord
    {
        uint64_t id = 0;
        Properties properties;
        std::string levelFile;
        std::string loFiLevelFile;
        std::vector<BehaviourRecord> behaviours;
    };

    // A drawing layer of a layout.
    struct LayerRecord
    {
        uint64_t id = 0;
        Properties properties;
        uint64_t layoutId = 0;
        std::vector<BehaviourRecord> behaviours;
    };

    // A placed object: its own object description and its layer.
    struct InstanceRecord
    {
        ObjectRecord object;
        uint64_t layerId = 0;
    };

    // The records as a level file holds them (LevelRecordFormat.h).
    void WriteLayout(ZUtil::BinaryWriter& out, const LayoutRecord& layout);
    void WriteLayer(ZUtil::BinaryWriter& out, const LayerRecord& layer);
    void WriteInstance(ZUtil::BinaryWriter& out, const InstanceRecord& instance);
}
