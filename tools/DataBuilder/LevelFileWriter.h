#pragma once
#include "DataBuilder/LevelRecordWriter.h"
#include "DataBuilder/TextureGroupWriter.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace ZUtil
{
    class BinaryWriter;
}

namespace Fenmoor::DataBuilder
{
    // One backdrop vertex as the builder lays it out: position, texture
    // coordinates, colour (20 bytes).
    struct StaticVertex
    {
        float x = 0.0f, y = 0.0f;
        float u = 0.0f, v = 0.0f;
        uint8_t colour[4] = {255, 255, 255, 255};
    };

    // A run of quads of the backdrop's vertices drawn on one layer.
    struct TileSetRecord
    {
        uint64_t layerId = 0;
        int32_t drawOrder = 0;
        bool alwaysBlend = false;
        int32_t texture = 0;
        int32_t quadCount = 0;
        std::array<float, 4> bounds = {0.0f, 0.0f, 0.0f, 0.0f};
        uint32_t firstQuad = 0;
    };

    // The level's backdrop: a texture group, the vertices and the tile sets.
    // The layout fields default to the builder's own vertex; tests set them to
    // write damaged blocks (rawVertexBytes then replaces the vertices).
    struct StaticGeometryRecord
    {
        TextureGroupReference group;
        std::vector<StaticVertex> vertices;
        std::vector<TileSetRecord> tileSets;
        int32_t positionOffset = 0;
        int32_t uvOffset = 8;
        int32_t colourOffset = 16;
        int32_t stride = 20;
        std::optional<std::vector<char>> rawVertexBytes;
    };

    // One static collision shape: a chain or loop of integer points.
    struct CollisionShapeRecord
    {
        int32_t type = 0;
        uint64_t bodyId = 0;
        bool loop = false;
        std::vector<std::array<int32_t, 2>> points;
    };

    // A whole level: layouts (the first is the main layout), layers, the
    // backdrop, the static collision shapes and the placed objects.
    struct LevelFileRecord
    {
        std::vector<LayoutRecord> layouts;
        std::vector<LayerRecord> layers;
        StaticGeometryRecord staticGeometry;
        std::vector<CollisionShapeRecord> collisionShapes;
        std::vector<InstanceRecord> instances;
    };

    // The level file, uncompressed, at the writer's position (Engine's
    // LevelFileFormat.h). A level needs at least its main layout. A level
    // whose layouts, layers, objects or behaviours share an id is refused
    // before anything is written: std::invalid_argument names the id and
    // the two records.
    void WriteLevelFile(ZUtil::BinaryWriter& out, const LevelFileRecord& level);
    std::vector<char> LevelFileBytes(const LevelFileRecord& level);
    // As the engine opens it: gzip-compressed. Throws on any failure to write.
    void WriteLevelFileTo(const std::filesystem::path& path, const LevelFileRecord& level);

    void WriteStaticGeometry(ZUtil::BinaryWriter& out, const StaticGeometryRecord& geometry);
    void WriteCollisionShapes(ZUtil::BinaryWriter& out, const std::vector<CollisionShapeRecord>& shapes);
}
