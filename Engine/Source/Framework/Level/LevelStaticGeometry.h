#pragma once
#include "Framework/Runtime/MemObject.h"
#include "Framework/SaveState/StateSaveable.h"
#include "ZRenderer/IRenderNodeDelegate.h"
#include "ZRenderer/VertexTypes.h"

#include <boost/shared_ptr.hpp>
#include <box2d/b2_collision.h>
#include <box2d/b2_math.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ZRenderer
{
    class IBuffer;
    class IDrawCall;
    class IStandardMaterial;
    class RenderNode;
}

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
        // The interleaved vertices as the file stores them, and the buffer
        // the tile sets draw from (none without vertices or a renderer).
        struct VertexBlock
        {
            int32_t positionOffset = 0;
            int32_t uvOffset = 0;
            int32_t colourOffset = 0;
            int32_t stride = 0;
            std::vector<char> bytes;
            // The vertices re-laid for a renderer that cannot read the bytes
            // in place.
            std::vector<ZRenderer::VertexPosUvsCol> copy;
            std::unique_ptr<ZRenderer::IBuffer> buffer;
            int32_t GetVertexCount() const { return stride > 0 ? static_cast<int32_t>(bytes.size() / stride) : 0; }
        };

        // A run of quads of the block drawn on one layer by one render node
        // of the layer's (merged) tree, with one draw call. Blends when told
        // to always, or while the layer's tint is see-through. Saves its
        // drawing offset.
        class TileSet : public ZRenderer::IRenderNodeDelegate, public StateSaveable
        {
        public:
            static constexpr int32_t SaveOrder = -5999;
            // Right after the layers' own set-up (-7000).
            static constexpr int32_t NodeOrder = -6999;

            // The record's fields are read and checked by the geometry.
            TileSet(LevelRuntime* runtime, const TextureGroup* group, const VertexBlock& vertices);
            ~TileSet() override;

            // Moves the drawn quads and the culling box.
            void SetOffset(const b2Vec2& offset);
            b2Vec2 GetOffset() const { return m_Offset; }
            const ZRenderer::RenderNode* GetRenderNode() const { return m_Node.get(); }
            // The pair the next draw uses.
            const ZRenderer::IStandardMaterial* GetBlendingMaterial() const { return m_BlendingMaterial.get(); }
            const ZRenderer::IStandardMaterial* GetOpaqueMaterial() const { return m_OpaqueMaterial.get(); }

            void Render(ZRenderer::IRenderer& renderer) override;
            void SaveState(SaveStateWriter& writer, uint32_t mask) override;
            void RestoreState(SaveStateReader& reader, uint32_t mask) override;

            LevelLayerEntity* layer = nullptr; // null when the id names no layer
            uint64_t layerId = 0;
            int32_t drawOrder = 0;
            bool alwaysBlend = false;
            int32_t texture = 0;
            int32_t quadCount = 0;
            float bounds[4] = {0.0f, 0.0f, 0.0f, 0.0f};
            uint32_t firstQuad = 0;

        private:
            friend class LevelStaticGeometry;
            // Materials and draw calls, once the record is read.
            void Prepare(LevelRuntime* runtime);
            void CreateNode();
            b2AABB OffsetBounds() const;

            const TextureGroup* m_Group;
            const VertexBlock& m_Vertices;
            b2Vec2 m_Offset = b2Vec2(0.0f, 0.0f);
            std::unique_ptr<ZRenderer::RenderNode> m_Node;
            std::unique_ptr<ZRenderer::IStandardMaterial> m_BlendingMaterial;
            std::unique_ptr<ZRenderer::IStandardMaterial> m_OpaqueMaterial;
            std::unique_ptr<ZRenderer::IDrawCall> m_BlendingCall;
            std::unique_ptr<ZRenderer::IDrawCall> m_OpaqueCall;
        };

        // Reads the record (the texture group through the project's cache).
        LevelStaticGeometry(LevelRuntime* runtime, ZUtil::BinaryReader& reader);
        ~LevelStaticGeometry() override;

        const VertexBlock& GetVertexBlock() const { return m_Vertices; }
        const std::vector<std::unique_ptr<TileSet>>& GetTileSets() const { return m_TileSets; }
        const boost::shared_ptr<TextureGroup>& GetTextureGroup() const { return m_TextureGroup; }
        // The tile sets drawn on layer, in file order.
        std::vector<TileSet*> GetTileSetsOfLayer(LevelLayerEntity* layer) const;
        // SetOffset on every tile set drawn on the layer.
        void SetLayerOffset(LevelLayerEntity* layer, const b2Vec2& offset);

    private:
        void ReadVertices(ZUtil::BinaryReader& reader);
        // One warning naming the file and the first vertex whose position
        // or texture coordinates are not finite.
        void WarnOfNonFiniteVertices(const std::string& source) const;
        void CreateBuffer(LevelRuntime* runtime);
        void ReadTileSet(LevelRuntime* runtime, ZUtil::BinaryReader& reader);

        boost::shared_ptr<TextureGroup> m_TextureGroup;
        VertexBlock m_Vertices;
        std::vector<std::unique_ptr<TileSet>> m_TileSets;
        std::multimap<LevelLayerEntity*, TileSet*> m_TileSetsByLayer;
    };
}
