/*
 * Loads a level's static backdrop from a binary reader and draws it. After a signature check it
 * reads a texture group, then one block of interleaved vertex bytes whose attribute offsets and
 * stride are validated, then tile set records. Each record names a run of quads in that block, a
 * texture of the group and a layer entity. The vertex block becomes one static vertex buffer,
 * either from views over the read bytes or from a repacked copy. Each tile set builds two
 * materials and draw calls over its quad range and, through a deferred call, a render node in its
 * layer's tree whose Render callback submits the call that suits the layer's tint. Tile sets are
 * indexed by layer so layer offsets reach them, and each saves its offset.
 */
#include "Framework/Level/LevelStaticGeometry.h"

#include "Framework/Assets/TextureGroup.h"
#include "Framework/Assets/TextureGroupCache.h"
#include "Framework/Data/LevelFileFormat.h"
#include "Framework/Entities/LevelLayerEntity.h"
#include "Framework/Runtime/LevelRuntime.h"
#include "Framework/Runtime/ProjectRuntime.h"
#include "Framework/SaveState/SaveStateReader.h"
#include "Framework/SaveState/SaveStateWriter.h"
#include "ZEngine/Application.h"
#include "ZRenderer/BufferFlags.h"
#include "ZRenderer/BufferRange.h"
#include "ZRenderer/CustomBuffer.h"
#include "ZRenderer/IDrawCall.h"
#include "ZRenderer/IRenderer.h"
#include "ZRenderer/IRendererFactory.h"
#include "ZRenderer/IStandardMaterial.h"
#include "ZRenderer/MakeVertexAttributes.h"
#include "ZRenderer/PrimitiveType.h"
#include "ZRenderer/RenderNode.h"
#include "ZLog/Log.h"
#include "ZUtil/BinaryReader.h"
#include "ZUtil/IMatrixStack.h"
#include "ZUtil/Exceptions.h"
#include "ZUtil/Throw.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <cstring>
#include <ios>
#include <string>

namespace App
{
    namespace
    {
        // Data errors go through here, so messages share the category and the backdrop prefix;
        // line is the caller's __LINE__.
        [[noreturn]] void Refuse(int line, const std::string& what)
        {
            ZUtil::Throw<ZUtil::InvalidDataException>("Framework/LevelStaticGeometry", line, "Level backdrop: " + what);
        }

        // An attribute of size bytes at offset must lie wholly inside one vertex; for example,
        // offset 20, size 8 and stride 24 give 28 > 24 and throw.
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
        // The signature is checked before anything else is read; a mismatch throws without the
        // backdrop prefix.
        if (std::memcmp(signature, LevelFileFormat::StaticGeometrySignature, sizeof(signature)) != 0)
            throw ZUtil::InvalidDataException("Supplied file is not a level backdrop for this platform.");

        try
        {
            // The group is read before the tile sets because their texture indices are checked
            // against its count.
            runtime->GetTextureGroupCache()->ReadTextureGroup(m_TextureGroup, reader, true);
        }
        catch (const std::ios_base::failure& e)
        {
            // A group file that is missing is damaged data of this level.
            Refuse(__LINE__, std::string("its texture group cannot be opened (") + e.what() + ").");
        }
        // The order matters: vertices are validated before CreateBuffer reads them through their
        // offsets, and the buffer must exist before the tile sets are read, since each builds its
        // draw calls from it inside ReadTileSet.
        ReadVertices(reader);
        WarnOfNonFiniteVertices(reader.GetSourceName());
        CreateBuffer(runtime);

        // Records are read one at a time: a count beyond the data ends in the
        // reader's end-of-file error, not in a huge allocation.
        const int32_t count = reader.ReadInt32();
        // A count of zero or below reads no tile sets.
        for (int32_t i = 0; i < count; ++i)
            ReadTileSet(runtime, reader);
    }

    LevelStaticGeometry::~LevelStaticGeometry() = default;

    void LevelStaticGeometry::ReadVertices(ZUtil::BinaryReader& reader)
    {
        // Each attribute offset is preceded by an int32 that is read and discarded.
        reader.ReadInt32();
        m_Vertices.positionOffset = reader.ReadInt32();
        reader.ReadInt32();
        m_Vertices.uvOffset = reader.ReadInt32();
        reader.ReadInt32();
        m_Vertices.colourOffset = reader.ReadInt32();
        m_Vertices.stride = reader.ReadInt32();
        const int32_t byteCount = reader.ReadInt32();

        // The stride is checked first because the attribute checks and the modulo below rely on it
        // being positive.
        if (m_Vertices.stride <= 0)
            Refuse(__LINE__, "stride " + std::to_string(m_Vertices.stride) + " is not positive.");
        CheckAttribute("position offset", m_Vertices.positionOffset, LevelFileFormat::PositionBytes, m_Vertices.stride);
        CheckAttribute("texture-coordinate offset", m_Vertices.uvOffset, LevelFileFormat::UvBytes, m_Vertices.stride);
        CheckAttribute("colour offset", m_Vertices.colourOffset, LevelFileFormat::ColourBytes, m_Vertices.stride);
        // A zero or negative byte count is taken as an empty block and leaves bytes empty.
        if (byteCount <= 0)
            return; // no vertices
        // For example, 100 bytes with stride 24 leaves 4 over and is refused, while 96 bytes would
        // be four whole vertices.
        if (byteCount % m_Vertices.stride != 0)
            Refuse(__LINE__, "vertex byte count " + std::to_string(byteCount) + " is not a multiple of the stride " +
                                 std::to_string(m_Vertices.stride) + ".");

        // In slices no larger than the reader accepts, the vector growing
        // only with bytes that really arrived.
        int32_t left = byteCount;
        while (left > 0)
        {
            // For example, a byteCount of 2.5 times MaxCount is read as MaxCount, MaxCount, then
            // the remaining half.
            const int32_t slice = std::min<int32_t>(left, static_cast<int32_t>(ZUtil::BinaryReader::MaxCount));
            const std::vector<char> bytes = reader.ReadBytes(slice);
            m_Vertices.bytes.insert(m_Vertices.bytes.end(), bytes.begin(), bytes.end());
            left -= slice;
        }
    }

    void LevelStaticGeometry::WarnOfNonFiniteVertices(const std::string& source) const
    {
        // Such a vertex draws nothing sensible; the level still loads.
        int32_t first = -1, count = 0;
        const int32_t vertices = m_Vertices.GetVertexCount();
        for (int32_t i = 0; i < vertices; ++i)
        {
            // The index is widened before multiplying, so a late vertex's byte offset is not
            // computed in int32.
            const char* vertex = m_Vertices.bytes.data() + static_cast<std::size_t>(i) * m_Vertices.stride;
            float values[4];
            // memcpy is used because the offsets and stride come from the file and carry no
            // alignment for floats; values holds the position and then the texture coordinate.
            std::memcpy(values, vertex + m_Vertices.positionOffset, LevelFileFormat::PositionBytes);
            std::memcpy(values + 2, vertex + m_Vertices.uvOffset, LevelFileFormat::UvBytes);
            if (std::all_of(std::begin(values), std::end(values), [](float v) { return std::isfinite(v); }))
                continue;
            // Only the first offending index and the total are kept, giving one log line per load.
            if (first < 0)
                first = i;
            ++count;
        }
        if (count > 0)
            ZLog::Log::GetInstance()->Write(ZLog::LOG_WARNING, "",
                                            source + ": backdrop vertex " + std::to_string(first) +
                                                " has a position or texture coordinate that is not a finite number (" +
                                                std::to_string(count) + " such vertices in all).");
    }

    void LevelStaticGeometry::CreateBuffer(LevelRuntime* runtime)
    {
        const ZEngine::Application* application = runtime->Runtime::GetApplication();
        ZRenderer::IRenderer* renderer = application ? application->GetRenderer() : nullptr;
        ZRenderer::IRendererFactory* factory = application ? application->GetRendererFactory() : nullptr;
        const int32_t count = m_Vertices.GetVertexCount();
        // Without an application, renderer or factory, or with no vertices, no buffer is made;
        // tile sets then get no draw calls and draw nothing.
        if (!renderer || !factory || count <= 0)
            return;
        const char* bytes = m_Vertices.bytes.data();
        const auto stride = static_cast<uint32_t>(m_Vertices.stride);
        const auto vertices = static_cast<uint32_t>(count);
        if (renderer->SupportsCustomBuffers())
        {
            // Views straight into the file's bytes: the offsets and stride
            // were checked against each other while reading.
            ZRenderer::BufferAttributeList attributes;
            ZRenderer::MakeVertexAttributes(ZRenderer::VertexPosUvsCol::Format, attributes);
            std::vector<ZRenderer::BufferReadView> views = {
                ZRenderer::BufferReadView(bytes + m_Vertices.positionOffset, vertices, LevelFileFormat::PositionBytes,
                                          stride),
                ZRenderer::BufferReadView(bytes + m_Vertices.uvOffset, vertices, LevelFileFormat::UvBytes, stride),
                ZRenderer::BufferReadView(bytes + m_Vertices.colourOffset, vertices, LevelFileFormat::ColourBytes,
                                          stride)};
            // Static vertex data described by the standard position, uv and colour attributes, but
            // read through the file's offsets and stride.
            m_Vertices.buffer = std::make_unique<ZRenderer::CustomBuffer>(
                ZRenderer::BufferFlags::Static | ZRenderer::BufferFlags::VertexData, std::move(attributes),
                std::move(views));
            return;
        }
        // Otherwise each vertex is repacked from the file's layout into a tightly packed
        // VertexPosUvsCol array kept in m_Vertices.copy, whose stride is the struct size.
        m_Vertices.copy.resize(vertices);
        for (uint32_t i = 0; i < vertices; ++i)
        {
            const char* vertex = bytes + static_cast<std::size_t>(i) * stride;
            ZRenderer::VertexPosUvsCol& out = m_Vertices.copy[i];
            std::memcpy(&out.position, vertex + m_Vertices.positionOffset, LevelFileFormat::PositionBytes);
            std::memcpy(&out.uv, vertex + m_Vertices.uvOffset, LevelFileFormat::UvBytes);
            std::memcpy(&out.colour, vertex + m_Vertices.colourOffset, LevelFileFormat::ColourBytes);
        }
        m_Vertices.buffer = factory->CreateVertexBuffer(
            ZRenderer::BufferFlags::Static, ZRenderer::VertexPosUvsCol::Format,
            ZRenderer::BufferReadView(m_Vertices.copy.data(), vertices, sizeof(ZRenderer::VertexPosUvsCol),
                                      sizeof(ZRenderer::VertexPosUvsCol)),
            0);
    }

    void LevelStaticGeometry::ReadTileSet(LevelRuntime* runtime, ZUtil::BinaryReader& reader)
    {
        // Record layout: layer id, draw order, always-blend flag, texture index, quad count, four
        // bounds floats (lower x, lower y, upper x, upper y, as OffsetBounds uses them), then
        // first quad.
        const uint64_t layerId = reader.ReadUInt64();
        const int32_t drawOrder = reader.ReadInt32();
        const bool alwaysBlend = reader.ReadInt32() != 0;
        const int32_t texture = reader.ReadInt32();
        const int32_t quadCount = reader.ReadInt32();
        float bounds[4];
        for (float& bound : bounds)
            bound = reader.ReadFloat();
        const uint32_t firstQuad = reader.ReadUInt32();

        // The name carries the record's index and is used only in messages.
        const std::string name = "tile set " + std::to_string(m_TileSets.size());
        // Without a group the count is 0, so every texture index is refused.
        const int32_t textures = m_TextureGroup ? m_TextureGroup->GetCount() : 0;
        if (texture < 0 || texture >= textures)
            Refuse(__LINE__, name + ": texture " + std::to_string(texture) + " is not one of the group's " +
                                 std::to_string(textures) + ".");
        const int64_t quads = m_Vertices.GetVertexCount() / 4;
        // Integer division drops a trailing partial quad: 10 vertices hold 2 quads, so firstQuad 1
        // with quadCount 2 needs 3 and is refused. The unsigned firstQuad is widened so the sum
        // cannot wrap.
        if (quadCount < 0 || static_cast<int64_t>(firstQuad) + quadCount > quads)
            Refuse(__LINE__, name + ": quads " + std::to_string(firstQuad) + " + " + std::to_string(quadCount) +
                                 " run past the " + std::to_string(quads) + " quads of the vertices.");

        // Made only once the record is known good: a tile set registers with
        // the level's saved state for the life of the level.
        auto tileSet = std::make_unique<TileSet>(runtime, m_TextureGroup.get(), m_Vertices);
        tileSet->layerId = layerId;
        tileSet->drawOrder = drawOrder;
        tileSet->alwaysBlend = alwaysBlend;
        tileSet->texture = texture;
        tileSet->quadCount = quadCount;
        std::copy(std::begin(bounds), std::end(bounds), tileSet->bounds);
        tileSet->firstQuad = firstQuad;
        tileSet->layer = runtime->FindEntity<LevelLayerEntity>(EntityId::FromValue(layerId));
        // A missing layer is not an error. The tile set is still prepared and kept, but it is left
        // out of the layer index, so SetLayerOffset and GetTileSetsOfLayer never reach it and
        // CreateNode makes no node.
        if (!tileSet->layer)
            ZLog::Log::GetInstance()->Write(ZLog::LOG_WARNING, "",
                                            reader.GetSourceName() + ": " + name + " names layer " +
                                                std::to_string(layerId) +
                                                ", which the level does not hold; it is not drawn.");
        // Prepare runs before the move into m_TileSets. Moving the unique_ptr keeps the object's
        // address, so the pointer in the index and the deferred call's captured pointer stay
        // valid.
        tileSet->Prepare(runtime);
        if (tileSet->layer)
            m_TileSetsByLayer.emplace(tileSet->layer, tileSet.get());
        m_TileSets.push_back(std::move(tileSet));
    }

    void LevelStaticGeometry::SetLayerOffset(LevelLayerEntity* layer, const b2Vec2& offset)
    {
        // Every tile set indexed under this layer takes the same offset.
        const auto range = m_TileSetsByLayer.equal_range(layer);
        for (auto it = range.first; it != range.second; ++it)
            it->second->SetOffset(offset);
    }

    LevelStaticGeometry::TileSet::TileSet(LevelRuntime* runtime, const TextureGroup* group, const VertexBlock& vertices)
        : StateSaveable(runtime, SaveOrder), m_Group(group), m_Vertices(vertices)
    {
    }

    LevelStaticGeometry::TileSet::~TileSet() = default;

    void LevelStaticGeometry::TileSet::Prepare(LevelRuntime* runtime)
    {
        const ZEngine::Application* application = runtime->Runtime::GetApplication();
        ZRenderer::IRenderer* renderer = application ? application->GetRenderer() : nullptr;
        ZRenderer::IRendererFactory* factory = application ? application->GetRendererFactory() : nullptr;
        if (renderer && factory && m_Vertices.buffer)
        {
            const ZRenderer::ITexture2D* image = m_Group ? m_Group->GetTexture(texture) : nullptr;
            // The factory's material is kept only if it is a standard material. release hands
            // ownership to the cast pointer; otherwise made deletes the material when the lambda
            // returns and null comes back.
            const auto makeMaterial = [&](bool blending) {
                std::unique_ptr<ZRenderer::IMaterial> made = factory->CreateMaterial(false);
                std::unique_ptr<ZRenderer::IStandardMaterial> material(
                    dynamic_cast<ZRenderer::IStandardMaterial*>(made.get()));
                if (material)
                {
                    made.release();
                    material->SetBlendingEnabled(blending);
                    material->SetTexture(image);
                }
                return material;
            };
            // Both materials share the texture and differ only in blending, so Render switches
            // between them with no further setup beyond the colour.
            m_BlendingMaterial = makeMaterial(true);
            m_OpaqueMaterial = makeMaterial(false);
            // Quads were checked to lie within the vertices.
            const ZRenderer::BufferRange range(m_Vertices.buffer.get(), 4 * firstQuad,
                                               4 * static_cast<uint32_t>(quadCount));
            // Both calls cover the same vertices, 4 per quad; for example, firstQuad 3 and
            // quadCount 2 draw vertices 12 to 19. The calls are made only as a pair, so Render
            // checks only the opaque one.
            if (m_BlendingMaterial && m_OpaqueMaterial)
            {
                m_BlendingCall = renderer->CreateDrawCall(ZRenderer::PrimitiveType::Quads, range,
                                                          ZRenderer::BufferRange(), m_BlendingMaterial.get());
                m_OpaqueCall = renderer->CreateDrawCall(ZRenderer::PrimitiveType::Quads, range,
                                                        ZRenderer::BufferRange(), m_OpaqueMaterial.get());
            }
        }
        // The node is made later among the runtime's deferred calls at NodeOrder, even when no
        // draw calls exist. The lambda captures this, so the tile set must still exist when the
        // call runs.
        runtime->AddDeferredCall([this] { CreateNode(); }, NodeOrder);
    }

    void LevelStaticGeometry::TileSet::CreateNode()
    {
        // Without a layer no node is made, so the tile set is never drawn and its save mask is
        // never set from a layer.
        if (!layer)
            return;
        // The node's bounds include the current offset, which may already have been set or
        // restored before this runs.
        m_Node = std::make_unique<ZRenderer::RenderNode>(layer->GetRenderNodeTree(), OffsetBounds(), drawOrder);
        m_Node->SetDelegate(this);
        SetSaveMask(layer->GetSaveMask());
    }

    b2AABB LevelStaticGeometry::TileSet::OffsetBounds() const
    {
        b2AABB box;
        // For example, bounds (0, 0, 10, 5) with offset (2, 1) give a box from (2, 1) to (12, 6).
        box.lowerBound.Set(bounds[0] + m_Offset.x, bounds[1] + m_Offset.y);
        box.upperBound.Set(bounds[2] + m_Offset.x, bounds[3] + m_Offset.y);
        return box;
    }

    void LevelStaticGeometry::TileSet::SetOffset(const b2Vec2& offset)
    {
        m_Offset = offset;
        // Before the node exists only the offset is stored; CreateNode picks it up through
        // OffsetBounds.
        if (m_Node)
            m_Node->SetBounds(OffsetBounds());
    }

    void LevelStaticGeometry::TileSet::Render(ZRenderer::IRenderer& renderer)
    {
        if (!m_OpaqueCall)
            return;
        const ZUtil::Colour<float> tint = layer->GetEffectiveTint();
        // Blending is forced by the record or by a translucent tint; for example, a tint alpha of
        // 0.5 on an opaque tile set picks the blending material and call.
        const bool blend = alwaysBlend || tint.a < 1.0f;
        ZRenderer::IStandardMaterial& material = blend ? *m_BlendingMaterial : *m_OpaqueMaterial;
        ZRenderer::IDrawCall* call = blend ? m_BlendingCall.get() : m_OpaqueCall.get();
        // The tint is read and set on the chosen material at every render, so a changed layer tint
        // shows at the next draw.
        material.SetColour(tint);
        // A zero offset skips the push, translate and pop on the model stack.
        if (m_Offset.x == 0.0f && m_Offset.y == 0.0f)
        {
            renderer.Submit(call);
            return;
        }
        ZUtil::IMatrixStack& model = renderer.GetModelStack();
        // Push and Pop bracket the translation so it does not carry into later submissions.
        model.Push();
        model.Translate(m_Offset.x, m_Offset.y, 0.0f);
        renderer.Submit(call);
        model.Pop();
    }

    void LevelStaticGeometry::TileSet::SaveState(SaveStateWriter& writer, uint32_t /*mask*/)
    {
        // Only the offset is saved; the mask is not used.
        writer.WriteVector2(m_Offset);
    }

    void LevelStaticGeometry::TileSet::RestoreState(SaveStateReader& reader, uint32_t /*mask*/)
    {
        b2Vec2 offset = m_Offset;
        reader.ReadVector2(offset);
        // SetOffset, and with it the node's bounds update, runs only when the restored offset
        // differs from the current one.
        if (offset.x != m_Offset.x || offset.y != m_Offset.y)
            SetOffset(offset);
    }

    std::vector<LevelStaticGeometry::TileSet*> LevelStaticGeometry::GetTileSetsOfLayer(LevelLayerEntity* layer) const
    {
        // Collects the indexed tile sets of layer in index order; an empty vector means none,
        // including for tile sets whose layer was not found.
        std::vector<TileSet*> found;
        const auto range = m_TileSetsByLayer.equal_range(layer);
        for (auto it = range.first; it != range.second; ++it)
            found.push_back(it->second);
        return found;
    }
}
