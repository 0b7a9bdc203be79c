/*
 * Serialises a level record into the engine's level-file layout, through any BinaryWriter, into a
 * byte vector, or gzip-compressed to a path. WriteLevelFile first checks that no two ids clash. It
 * then writes, in fixed order: the signature, the main layout, the count and records of the
 * further layouts, the layers, the static geometry block, the collision block and the placed
 * objects. Layouts, layers and instances go through LevelRecordWriter, while geometry and
 * collision shapes are written here.
 */
#include "DataBuilder/LevelFileWriter.h"

#include "DataBuilder/RecordIds.h"
#include "Framework/Data/LevelFileFormat.h"
#include "ZUtil/BinaryWriter.h"

#include <cstring>

namespace Fenmoor::DataBuilder
{
    namespace
    {
        // Layouts, layers, objects and the behaviours of all three share one
        // index of ids in the engine.
        void CheckIds(const LevelFileRecord& level)
        {
            RecordIds ids("the level");
            // Behaviours have no description of their own, so each is named by its owner's kind
            // and numeric id, e.g. "layer 7".
            const auto addBehaviours = [&](const std::vector<BehaviourRecord>& behaviours, const std::string& owner) {
                for (const BehaviourRecord& behaviour : behaviours)
                    ids.Add(behaviour.id, "behaviour '" + behaviour.name + "' of " + owner);
            };
            for (const LayoutRecord& layout : level.layouts)
            {
                ids.Add(layout.id, DescribeRecord("layout", layout.properties));
                addBehaviours(layout.behaviours, "layout " + std::to_string(layout.id));
            }
            for (const LayerRecord& layer : level.layers)
            {
                ids.Add(layer.id, DescribeRecord("layer", layer.properties));
                addBehaviours(layer.behaviours, "layer " + std::to_string(layer.id));
            }
            for (const InstanceRecord& instance : level.instances)
            {
                ids.Add(instance.object.id, DescribeRecord("object", instance.object.properties));
                addBehaviours(instance.object.behaviours, "object " + std::to_string(instance.object.id));
            }
        }

        std::vector<char> VertexBytes(const std::vector<StaticVertex>& vertices)
        {
            // Fixed 20-byte stride: four floats (16 bytes), then four colour bytes; e.g. 3
            // vertices give 60 bytes, filled in place by advancing at.
            std::vector<char> bytes(vertices.size() * 20);
            char* at = bytes.data();
            for (const StaticVertex& vertex : vertices)
            {
                const float values[4] = {vertex.x, vertex.y, vertex.u, vertex.v};
                std::memcpy(at, values, sizeof values);
                // Colour lands at byte 16, matching the default colourOffset of
                // StaticGeometryRecord.
                std::memcpy(at + 16, vertex.colour, 4);
                at += 20;
            }
            return bytes;
        }
    }

    void WriteStaticGeometry(ZUtil::BinaryWriter& out, const StaticGeometryRecord& geometry)
    {
        out.Write(App::LevelFileFormat::StaticGeometrySignature, sizeof App::LevelFileFormat::StaticGeometrySignature);
        WriteTextureGroupReference(out, geometry.group);
        // A zero int32 is written ahead of each of the three offsets, and the stride follows the
        // last offset.
        out.WriteInt32(0);
        out.WriteInt32(geometry.positionOffset);
        out.WriteInt32(0);
        out.WriteInt32(geometry.uvOffset);
        out.WriteInt32(0);
        out.WriteInt32(geometry.colourOffset);
        out.WriteInt32(geometry.stride);
        // Raw bytes, when set, go out as they are, with no check against the offsets and stride
        // just written.
        const std::vector<char> bytes = geometry.rawVertexBytes ? *geometry.rawVertexBytes : VertexBytes(geometry.vertices);
        // The length is in bytes, not vertices: 3 built vertices write 60.
        out.WriteInt32(static_cast<int32_t>(bytes.size()));
        // An empty buffer writes only its zero length.
        if (!bytes.empty())
            out.Write(bytes.data(), static_cast<int>(bytes.size()));
        out.WriteInt32(static_cast<int32_t>(geometry.tileSets.size()));
        for (const TileSetRecord& tileSet : geometry.tileSets)
        {
            // Each tile set is a fixed record: layer id, draw order, blend flag as 0 or 1,
            // texture, quad count, four bound floats and the first quad index.
            out.WriteUInt64(tileSet.layerId);
            out.WriteInt32(tileSet.drawOrder);
            out.WriteInt32(tileSet.alwaysBlend ? 1 : 0);
            out.WriteInt32(tileSet.texture);
            out.WriteInt32(tileSet.quadCount);
            for (float bound : tileSet.bounds)
                out.WriteFloat(bound);
            out.WriteUInt32(tileSet.firstQuad);
        }
    }

    void WriteCollisionShapes(ZUtil::BinaryWriter& out, const std::vector<CollisionShapeRecord>& shapes)
    {
        out.Write(App::LevelFileFormat::StaticCollisionSignature,
                  sizeof App::LevelFileFormat::StaticCollisionSignature);
        out.WriteInt32(static_cast<int32_t>(shapes.size()));
        for (const CollisionShapeRecord& shape : shapes)
        {
            out.WriteInt32(shape.type);
            out.WriteUInt64(shape.bodyId);
            out.WriteInt32(shape.loop ? 1 : 0);
            out.WriteInt32(static_cast<int32_t>(shape.points.size()));
            for (const auto& point : shape.points)
            {
                out.WriteInt32(point[0]);
                out.WriteInt32(point[1]);
            }
        }
    }

    void WriteLevelFile(ZUtil::BinaryWriter& out, const LevelFileRecord& level)
    {
        // Ids are checked before the signature, so a refused level leaves nothing written to out.
        CheckIds(level);
        out.Write(App::LevelFileFormat::Signature, sizeof App::LevelFileFormat::Signature);
        // With no layouts, a default LayoutRecord stands in as the main layout, so the file always
        // holds one. The count that follows covers only the rest: e.g. 3 layouts write the first,
        // then 2, then the other two.
        WriteLayout(out, level.layouts.empty() ? LayoutRecord() : level.layouts.front());
        const std::size_t further = level.layouts.empty() ? 0 : level.layouts.size() - 1;
        out.WriteInt32(static_cast<int32_t>(further));
        for (std::size_t i = 1; i < level.layouts.size(); ++i)
            WriteLayout(out, level.layouts[i]);
        out.WriteInt32(static_cast<int32_t>(level.layers.size()));
        for (const LayerRecord& layer : level.layers)
            WriteLayer(out, layer);
        WriteStaticGeometry(out, level.staticGeometry);
        WriteCollisionShapes(out, level.collisionShapes);
        out.WriteInt32(static_cast<int32_t>(level.instances.size()));
        for (const InstanceRecord& instance : level.instances)
            WriteInstance(out, instance);
    }

    std::vector<char> LevelFileBytes(const LevelFileRecord& level)
    {
        std::vector<char> bytes;
        {
            // Flush runs before the scope closes and the writer is destroyed, and bytes is
            // returned only after that.
            const auto out = ZUtil::BinaryWriter::ToVector(bytes);
            WriteLevelFile(*out, level);
            out->Flush();
        }
        return bytes;
    }

    void WriteLevelFileTo(const std::filesystem::path& path, const LevelFileRecord& level)
    {
        // The whole file is built in memory first, then compressed in one piece.
        WriteGzipFile(path, LevelFileBytes(level));
    }
}
