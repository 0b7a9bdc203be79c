#pragma once
// A level's layouts, layers and objects as the data builder writes them,
// read back through the level runtime's factories: the fixture of tests,
// benchmarks and fuzz targets of level entities.
#include "DataBuilder/LevelFileWriter.h"
#include "DataBuilder/LevelRecordWriter.h"
#include "Framework/Runtime/LevelRuntime.h"
#include "ZUtil/BinaryReader.h"
#include "ZUtil/BinaryWriter.h"

#include <string>
#include <vector>

namespace FenmoorTest
{
    struct LevelSketch
    {
        std::vector<Fenmoor::DataBuilder::LayoutRecord> layouts;
        std::vector<Fenmoor::DataBuilder::LayerRecord> layers;
        std::vector<Fenmoor::DataBuilder::InstanceRecord> instances;
        // Only in a whole level file (ToLevelFile).
        Fenmoor::DataBuilder::StaticGeometryRecord staticGeometry;
        std::vector<Fenmoor::DataBuilder::CollisionShapeRecord> collisionShapes;

        void AddLayout(uint64_t id, Fenmoor::DataBuilder::Properties properties = {})
        {
            Fenmoor::DataBuilder::LayoutRecord layout;
            layout.id = id;
            layout.properties = std::move(properties);
            layouts.push_back(std::move(layout));
        }

        void AddLayer(uint64_t id, uint64_t layoutId, Fenmoor::DataBuilder::Properties properties = {})
        {
            Fenmoor::DataBuilder::LayerRecord layer;
            layer.id = id;
            layer.layoutId = layoutId;
            layer.properties = std::move(properties);
            layers.push_back(std::move(layer));
        }

        // An object record with properties, on a layer.
        void AddInstance(uint64_t id, uint64_t layerId, Fenmoor::DataBuilder::Properties properties = {},
                         uint64_t typeId = 0, float angleDegrees = 0.0f)
        {
            Fenmoor::DataBuilder::InstanceRecord instance;
            instance.object.id = id;
            instance.object.properties = std::move(properties);
            instance.object.typeId = typeId;
            instance.object.angleDegrees = angleDegrees;
            instance.layerId = layerId;
            instances.push_back(std::move(instance));
        }

        // The same level as a whole level file (the first layout is the main
        // layout).
        Fenmoor::DataBuilder::LevelFileRecord ToLevelFile() const
        {
            Fenmoor::DataBuilder::LevelFileRecord level;
            level.layouts = layouts;
            level.layers = layers;
            level.staticGeometry = staticGeometry;
            level.collisionShapes = collisionShapes;
            level.instances = instances;
            return level;
        }
        std::vector<char> FileBytes() const { return Fenmoor::DataBuilder::LevelFileBytes(ToLevelFile()); }

        // Layouts, then layers, then objects, and their set-up calls.
        void ReadInto(App::LevelRuntime& level) const
        {
            std::vector<char> bytes;
            {
                const auto out = ZUtil::BinaryWriter::ToVector(bytes);
                for (const auto& layout : layouts)
                    Fenmoor::DataBuilder::WriteLayout(*out, layout);
                for (const auto& layer : layers)
                    Fenmoor::DataBuilder::WriteLayer(*out, layer);
                for (const auto& instance : instances)
                    Fenmoor::DataBuilder::WriteInstance(*out, instance);
                out->Flush();
            }
            const auto in = ZUtil::BinaryReader::FromVector(bytes);
            level.GetSaveStateManager();
            for (std::size_t i = 0; i < layouts.size(); ++i)
                level.ReadLevelLayoutEntity(*in);
            for (std::size_t i = 0; i < layers.size(); ++i)
                level.ReadLevelLayerEntity(*in);
            for (std::size_t i = 0; i < instances.size(); ++i)
                level.ReadInstanceEntity(*in);
            level.StartDeferredCalls();
        }
    };
}
