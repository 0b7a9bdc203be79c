#pragma once
#include "Framework/Runtime/MemObject.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace ZUtil
{
    class BinaryReader;
}

namespace App
{
    class LevelLayerEntity;
    class LevelRuntime;
    class TextureGroup;

    // The level's backdrop: one block of ready-made vertices and the tile
    // sets, runs of quads of that block each drawn on one layer. Everything
    // is checked while reading, so the drawing code can index the block and
    // the texture group without checks of its own.
    class LevelStaticGeometry : public MemObject
    {
    public:
        // The interleaved vertices as the file stores them.
        struct VertexBlock
        {
            int32_t positionOffset = 0;
            int32_t uvOffset = 0;
            int32_t colourOffset = 0;
            int32_t stride = 0;
            std::vector<char> bytes;
            int32_t GetVertexCount() const { return stride > 0 ? static_cast<int32_t>(bytes.size() / stride) : 0; }
        };

        struct TileSet
        {
            LevelLayerEntity* layer = nullptr; // null when the id names no layer
            uint64_t layerId = 0;
            int32_t drawOrder = 0;
            bool alwaysBlend = false;
            int32_t texture = 0;
            int32_t quadCount = 0;
            float bounds[4] = {0.0f, 0.0f, 0.0f, 0.0f};
            uint32_t firstQuad = 0;
        };

        // Reads the record (the texture group through the project's cache).
        LevelStaticGeometry(LevelRuntime* runtime, ZUtil::BinaryReader& reader);
        ~LevelStaticGeometry() override;

        const VertexBlock& GetVertexBlock() const { return m_Vertices; }
        const std::vector<std::unique_ptr<TileSet>>& GetTileSets() const { return m_TileSets; }
        const boost::shared_ptr<TextureGroup>& GetTextureGroup() const { return m_TextureGroup; }
        // The tile sets drawn on layer, in file order.
        std::vector<TileSet*> GetTileSetsOfLayer(LevelLayerEntity* layer) const;

    private:
        void ReadVertices(ZUtil::BinaryReader& reader);
        void ReadTileSet(LevelRuntime* runtime, ZUtil::BinaryReader& reader);

        boost::shared_ptr<TextureGroup> m_TextureGroup;
        VertexBlock m_Vertices;
        std::vector<std::unique_ptr<TileSet>> m_TileSets;
        std::multimap<LevelLayerEntity*, TileSet*> m_TileSetsByLayer;
    };
}
