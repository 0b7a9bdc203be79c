#include "Framework/Level/LevelStaticGeometry.h"

#include "Framework/Assets/TextureGroup.h"
#include "Framework/Assets/TextureGroupCache.h"
#include "Framework/Data/LevelFileFormat.h"
#include "Framework/Entities/LevelLayerEntity.h"
#include "Framework/Runtime/LevelRuntime.h"
#include "Framework/Runtime/ProjectRuntime.h"
#include "ZUtil/BinaryReader.h"
#include "ZUtil/Exceptions.h"
#include "ZUtil/Throw.h"

#include <algorithm>
#include <cstring>
#include <ios>
#include <string>

namespace App
{
    namespace
    {
        [[noreturn]] void Refuse(int line, const std::string& what)
        {
            ZUtil::Throw<ZUtil::InvalidDataException>("Framework/LevelStaticGeometry", line, "Level backdrop: " + what);
        }

        void CheckAttribute(const char* field, int32_t offset, int32_t size, int32_t stride)
        {
            // 64-bit sum: an offset near INT32_MAX must not wrap to a small one.
            if (offset < 0 || static_cast<int64_t>(offset) + size > stride)
                Refuse(__LINE__, std::string(field) + " " + std::to_string(offset) + " does not fit a vertex of " +
                                     std::to_string(stride) + " bytes.");
        }
    }

    LevelStaticGeometry::LevelStaticGeometry(LevelRuntime* runtime, ZUtil::BinaryReader& reader) : MemObject(runtime)
    {
        uint8_t signature[sizeof(LevelFileFormat::StaticGeometrySignature)];
        reader.Read(signature, static_cast<int>(sizeof(signature)));
        if (std::memcmp(signature, LevelFileFormat::StaticGeometrySignature, sizeof(signature)) != 0)
            throw ZUtil::InvalidDataException("Supplied file is not a level backdrop for this platform.");

        try
        {
            runtime->GetTextureGroupCache()->ReadTextureGroup(m_TextureGroup, reader, true);
        }
        catch (const std::ios_base::failure& e)
        {
            // A group file that is missing is damaged data of this level.
            Refuse(__LINE__, std::string("its texture group cannot be opened (") + e.what() + ").");
        }
        ReadVertices(reader);

        // Records are read one at a time: a count beyond the data ends in the
        // reader's end-of-file error, not in a huge allocation.
        const int32_t count = reader.ReadInt32();
        for (int32_t i = 0; i < count; ++i)
            ReadTileSet(runtime, reader);
    }

    LevelStaticGeometry::~LevelStaticGeometry() = default;

    void LevelStaticGeometry::ReadVertices(ZUtil::BinaryReader& reader)
    {
        reader.ReadInt32();
        m_Vertices.positionOffset = reader.ReadInt32();
        reader.ReadInt32();
        m_Vertices.uvOffset = reader.ReadInt32();
        reader.ReadInt32();
        m_Vertices.colourOffset = reader.ReadInt32();
        m_Vertices.stride = reader.ReadInt32();
        const int32_t byteCount = reader.ReadInt32();

        if (m_Vertices.stride <= 0)
            Refuse(__LINE__, "stride " + std::to_string(m_Vertices.stride) + " is not positive.");
        CheckAttribute("position offset", m_Vertices.positionOffset, LevelFileFormat::PositionBytes, m_Vertices.stride);
        CheckAttribute("texture-coordinate offset", m_Vertices.uvOffset, LevelFileFormat::UvBytes, m_Vertices.stride);
        CheckAttribute("colour offset", m_Vertices.colourOffset, LevelFileFormat::ColourBytes, m_Vertices.stride);
        if (byteCount <= 0)
            return; // no vertices
        if (byteCount % m_Vertices.stride != 0)
            Refuse(__LINE__, "vertex byte count " + std::to_string(byteCount) + " is not a multiple of the stride " +
                                 std::to_string(m_Vertices.stride) + ".");

        // In slices no larger than the reader accepts, the vector growing
        // only with bytes that really arrived.
        int32_t left = byteCount;
        while (left > 0)
        {
            const int32_t slice = std::min<int32_t>(left, static_cast<int32_t>(ZUtil::BinaryReader::MaxCount));
            const std::vector<char> bytes = reader.ReadBytes(slice);
            m_Vertices.bytes.insert(m_Vertices.bytes.end(), bytes.begin(), bytes.end());
            left -= slice;
        }
    }

    void LevelStaticGeometry::ReadTileSet(LevelRuntime* runtime, ZUtil::BinaryReader& reader)
    {
        auto tileSet = std::make_unique<TileSet>();
        tileSet->layerId = reader.ReadUInt64();
        tileSet->drawOrder = reader.ReadInt32();
        tileSet->alwaysBlend = reader.ReadInt32() != 0;
        tileSet->texture = reader.ReadInt32();
        tileSet->quadCount = reader.ReadInt32();
        for (float& bound : tileSet->bounds)
            bound = reader.ReadFloat();
        tileSet->firstQuad = reader.ReadUInt32();

        const std::string name = "tile set " + std::to_string(m_TileSets.size());
        const int32_t textures = m_TextureGroup ? m_TextureGroup->GetCount() : 0;
        if (tileSet->texture < 0 || tileSet->texture >= textures)
            Refuse(__LINE__, name + ": texture " + std::to_string(tileSet->texture) + " is not one of the group's " +
                                 std::to_string(textures) + ".");
        const int64_t quads = m_Vertices.GetVertexCount() / 4;
        if (tileSet->quadCount < 0 || static_cast<int64_t>(tileSet->firstQuad) + tileSet->quadCount > quads)
            Refuse(__LINE__, name + ": quads " + std::to_string(tileSet->firstQuad) + " + " +
                                 std::to_string(tileSet->quadCount) + " run past the " + std::to_string(quads) +
                                 " quads of the vertices.");

        tileSet->layer = runtime->FindEntity<LevelLayerEntity>(EntityId::FromValue(tileSet->layerId));
        if (tileSet->layer)
            m_TileSetsByLayer.emplace(tileSet->layer, tileSet.get());
        m_TileSets.push_back(std::move(tileSet));
    }

    std::vector<LevelStaticGeometry::TileSet*> LevelStaticGeometry::GetTileSetsOfLayer(LevelLayerEntity* layer) const
    {
        std::vector<TileSet*> found;
        const auto range = m_TileSetsByLayer.equal_range(layer);
        for (auto it = range.first; it != range.second; ++it)
            found.push_back(it->second);
        return found;
    }
}
