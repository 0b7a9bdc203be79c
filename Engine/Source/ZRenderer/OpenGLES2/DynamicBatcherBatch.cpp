/*
 * Implements one merged draw of the dynamic batcher. Begin sets the batch up from a key, then
 * Append is called once per queued call. The first Append locks the shared client-memory vertex
 * and index buffers and keeps them locked. Each call's indices are rewritten as a plain triangle
 * list, offset by the vertices already present. Its vertices are transformed by the call's matrix
 * and packed into the Vertex layout. Draw unlocks and issues one indexed triangle draw with
 * identity model and view matrices, and Reset unlocks and zeroes the counts so the same buffers
 * and material serve the next batch.
 */
#include "ZRenderer/OpenGLES2/DynamicBatcher.h"

#include "ZRenderer/BufferAttribute.h"
#include "ZRenderer/BufferAttributeType.h"
#include "ZRenderer/IBuffer.h"
#include "ZRenderer/IBufferAttribute.h"
#include "ZRenderer/IDrawCall.h"
#include "ZRenderer/IStandardMaterial.h"
#include "ZRenderer/OpenGLES2/Renderer.h"
#include "ZRenderer/PrimitiveType.h"
#include "ZRenderer/SimpleBuffer.h"
#include "ZRenderer/VertexFormat.h"

#include <cstring>

namespace ZRenderer::OpenGLES2
{
    namespace
    {
        // Indices stay in client memory beside the client-side vertices:
        // rewriting a GL buffer object every frame waits for the driver to
        // finish the frame that last drew from it.
        constexpr uint32_t IndexBufferFlags = BufferFlags::ClientMemory;

        // Vertices are only ever read from client memory: no GL object.
        std::unique_ptr<IBuffer> CreateVertexBuffer()
        {
            // The attributes follow the order and types of Batch::Vertex, whose memory Append
            // writes straight into the locked buffer, so the two must change together.
            BufferAttributeList attributes;
            attributes.push_back(std::make_unique<BufferAttribute>(PositionAttributeName, 0, BufferAttributeType::Float3));
            attributes.push_back(std::make_unique<BufferAttribute>(TexCoordsAttributeName, 1, BufferAttributeType::Float2));
            attributes.push_back(std::make_unique<BufferAttribute>(ColourAttributeName, 2, BufferAttributeType::Colour));
            return std::make_unique<SimpleBuffer>(BufferFlags::ClientMemory | BufferFlags::VertexData,
                                                  std::move(attributes), DynamicBatcher::MaxBatchVertices);
        }

        // Index k of a 8-bit or 16-bit index view.
        struct SourceIndices
        {
            const uint8_t* data = nullptr;
            uint32_t size = 0;

            // size holds the element stride in bytes: a stride of 1 reads byte indices, and any
            // other stride reads two bytes per index.
            uint32_t operator[](uint32_t k) const
            {
                if (size == 1)
                    return data[k];
                uint16_t value;
                // memcpy reads the 16-bit value without needing the source to be aligned; for k =
                // 3 it reads bytes 6 and 7.
                std::memcpy(&value, data + 2 * static_cast<size_t>(k), sizeof value);
                return value;
            }
        };

        const uint8_t* ElementAt(const BufferReadView& view, uint32_t i)
        {
            // Element i starts i strides after the view's first byte, which reads packed and
            // interleaved sources alike.
            return static_cast<const uint8_t*>(view.GetData()) + static_cast<size_t>(i) * view.GetStride();
        }
    }

    DynamicBatcher::Batch::Batch(Renderer& renderer) : m_Renderer(renderer)
    {
        IRendererFactory& factory = *renderer.GetFactory();
        std::unique_ptr<IMaterial> material = factory.CreateMaterial(false);
        // Only a standard material can take the key's colour, texture, blend and depth. Any other
        // kind is destroyed when `material` leaves scope, leaving m_Material null, and Begin then
        // only records the key.
        if (auto* standard = dynamic_cast<IStandardMaterial*>(material.get()))
        {
            material.release();
            m_Material.reset(standard);
        }
        m_Vertices = CreateVertexBuffer();
        m_Indices = factory.CreateFlatBuffer<unsigned short>(IndexBufferFlags, MaxBatchIndices, 1);
    }

    // Unlocking here releases buffers that are still locked when a batch is destroyed between
    // Append and Draw.
    DynamicBatcher::Batch::~Batch() { Unlock(); }

    void DynamicBatcher::Batch::Begin(const BatchKey& key)
    {
        m_Active = true;
        m_Key = key;
        // Without a standard material the batch is still marked active, so appending and counting
        // go on.
        if (!m_Material)
            return;
        // The key holds the colour the calls' materials would send, already
        // premultiplied where they would have premultiplied, and the factors
        // those materials really used.
        m_Material->SetAutoPremultipliedAlpha(false);
        m_Material->SetColour(key.colour);
        m_Material->SetTexture(key.texture);
        // (One, Zero) is the key's encoding of no blending, so this pair turns blending off
        // instead of setting the factors.
        if (key.source == MaterialBlendFactor::One && key.destination == MaterialBlendFactor::Zero)
            m_Material->DisableBlending();
        else
            m_Material->SetBlendFactors(key.source, key.destination);
        // key.depth packs write in bit 0, test in bit 1 and the function from bit 8. A key of (f
        // << 8) | 3 enables both and sets function f, and the function is applied only when the
        // test is on.
        m_Material->SetDepthWriteEnabled((key.depth & 1u) != 0);
        m_Material->SetDepthTestEnabled((key.depth & 2u) != 0);
        if ((key.depth & 2u) != 0)
            m_Material->SetDepthTestFunc(static_cast<DepthTestFunc::Enum>(key.depth >> 8));
    }

    void DynamicBatcher::Batch::Lock()
    {
        // Locking happens once per batch: later Appends find m_VertexData set and reuse the same
        // pointers until Unlock. With either buffer missing nothing locks, and Append then drops
        // every call.
        if (m_VertexData != nullptr || !m_Vertices || !m_Indices)
            return;
        const BufferWriteView vertices = m_Vertices->LockWrite(BufferAccess::Write);
        const BufferWriteView indices = m_Indices->LockWrite(BufferAccess::Write);
        m_VertexData = static_cast<Vertex*>(vertices.GetData());
        m_IndexData = static_cast<uint16_t*>(indices.GetData());
    }

    void DynamicBatcher::Batch::Unlock()
    {
        // A null m_VertexData marks the unlocked state, so repeated calls from Draw, Reset and the
        // destructor do nothing after the first.
        if (m_VertexData == nullptr)
            return;
        m_Vertices->Unlock();
        m_Indices->Unlock();
        m_VertexData = nullptr;
        m_IndexData = nullptr;
    }

    void DynamicBatcher::Batch::AppendIndices(const IDrawCall& call, const CallInfo& info, uint32_t base)
    {
        // Writing starts after the indices already in the batch, and every index is offset by
        // base, the call's first vertex in the batch.
        uint16_t* out = m_IndexData + m_IndexCount;
        const uint32_t t = info.triangleCount;
        const int32_t type = call.GetPrimitiveType();
        const auto put = [&out, base](uint32_t a, uint32_t b, uint32_t c) {
            *out++ = static_cast<uint16_t>(base + a);
            *out++ = static_cast<uint16_t>(base + b);
            *out++ = static_cast<uint16_t>(base + c);
        };

        // Unindexed calls take their triangles from the primitive type alone: list triangle i uses
        // 3i to 3i+2, strip triangle i uses i to i+2, and fan triangle i uses 0, i+1 and i+2.
        if (info.indices.buffer == nullptr)
        {
            for (uint32_t i = 0; i < t; ++i)
            {
                switch (type)
                {
                case PrimitiveType::Triangles: put(3 * i, 3 * i + 1, 3 * i + 2); break;
                case PrimitiveType::TriangleStrip: put(i, i + 1, i + 2); break;
                case PrimitiveType::TriangleFan: put(0, i + 1, i + 2); break;
                // Any other type is treated as quads, two triangles per four vertices. Triangles 2
                // and 3 both get v = 4 and become (4, 5, 6) and (7, 6, 5).
                default:
                {
                    const uint32_t v = 4 * (i / 2);
                    if (i % 2 == 0)
                        put(v, v + 1, v + 2);
                    else
                        put(v + 3, v + 2, v + 1);
                }
                }
            }
            return;
        }

        IBuffer* buffer = info.indices.buffer;
        const BufferReadView view = buffer->LockRead();
        if (!view.IsValid())
        {
            // Nothing to read: the triangles collapse and draw nothing.
            for (uint32_t i = 0; i < t; ++i)
                put(0, 0, 0);
            return;
        }
        // Reading starts at the call's first index, and the view's stride chooses between 8-bit
        // and 16-bit reads.
        const SourceIndices s{ElementAt(view, info.indices.first), view.GetStride()};
        const uint32_t n = info.vertexCount;
        for (uint32_t i = 0; i < t; ++i)
        {
            uint32_t a, b, c;
            switch (type)
            {
            case PrimitiveType::Triangles:
                a = s[3 * i];
                b = s[3 * i + 1];
                c = s[3 * i + 2];
                break;
            case PrimitiveType::TriangleStrip:
                a = s[i];
                b = s[i + 1];
                c = s[i + 2];
                break;
            default: // fan; indexed quads are never merged
                a = s[0];
                b = s[i + 1];
                c = s[i + 2];
                break;
            }
            // An index past the call's vertices would reach another call's
            // vertices or past the batch: such a triangle collapses instead.
            if (a >= n || b >= n || c >= n)
                a = b = c = 0;
            put(a, b, c);
        }
        buffer->Unlock();
    }

    void DynamicBatcher::Batch::Append(const IDrawCall& call, const b2Mat44& matrix, const CallInfo& info)
    {
        Lock();
        // A call that would pass either limit, or any call to a batch that could not lock, is
        // dropped without writing anything.
        if (m_VertexData == nullptr || m_VertexCount + info.vertexCount > MaxBatchVertices ||
            m_IndexCount + info.indexCount > MaxBatchIndices)
            return;
        const uint32_t base = m_VertexCount;
        // Indices are written before the counts change, so base and m_IndexCount still point at
        // the free space.
        AppendIndices(call, info, base);

        IBuffer* source = info.vertices.buffer;
        const IBufferAttribute* positionAttribute = info.attributes.position;
        const IBufferAttribute* uvAttribute = info.attributes.texCoords;
        const IBufferAttribute* colourAttribute = info.attributes.colour;
        // Each attribute is read through its own view; a missing attribute leaves an invalid view,
        // and the defaults below apply.
        const BufferReadView positions =
            positionAttribute != nullptr ? source->LockAttributeRead(positionAttribute) : BufferReadView();
        const BufferReadView uvs = uvAttribute != nullptr ? source->LockAttributeRead(uvAttribute) : BufferReadView();
        const BufferReadView colours =
            colourAttribute != nullptr ? source->LockAttributeRead(colourAttribute) : BufferReadView();
        // Positions that are not Float3 are read as two floats, leaving z at 0.
        const bool threeD = positionAttribute != nullptr && positionAttribute->GetType() == BufferAttributeType::Float3;

        const float* m = matrix.m;
        Vertex* out = m_VertexData + base;
        for (uint32_t k = 0; k < info.vertexCount; ++k, ++out)
        {
            const uint32_t element = info.vertices.first + k;

            float p[3] = {0.0f, 0.0f, 0.0f};
            if (positions.IsValid())
                std::memcpy(p, ElementAt(positions, element), (threeD ? 3 : 2) * sizeof(float));
            // Output coordinate r is m[r]·x + m[4+r]·y + m[8+r]·z + m[12+r]: the source w is taken
            // as 1, so m[12] to m[14] add the translation.
            out->position[0] = m[0] * p[0] + m[4] * p[1] + m[8] * p[2] + m[12];
            out->position[1] = m[1] * p[0] + m[5] * p[1] + m[9] * p[2] + m[13];
            out->position[2] = m[2] * p[0] + m[6] * p[1] + m[10] * p[2] + m[14];

            if (uvs.IsValid())
                std::memcpy(out->uv, ElementAt(uvs, element), sizeof out->uv);
            else
                out->uv[0] = out->uv[1] = 0.0f;

            // Without colours GL gives the attribute (1, 1, 1, 1), which is
            // what 255 normalises to.
            if (colours.IsValid())
                std::memcpy(out->colour, ElementAt(colours, element), sizeof out->colour);
            else
                std::memset(out->colour, 255, sizeof out->colour);
        }
        source->Unlock();

        // The counts advance only after both arrays are written.
        m_VertexCount += info.vertexCount;
        m_IndexCount += info.indexCount;
    }

    bool DynamicBatcher::Batch::Draw()
    {
        Unlock();
        if (m_VertexCount == 0)
            return false;
        // Vertices without indices count as drawn but issue no GL draw.
        if (m_IndexCount == 0)
            return true;
        ZUtil::IMatrixStack& model = m_Renderer.GetModelStack();
        ZUtil::IMatrixStack& view = m_Renderer.GetViewStack();
        // Positions are already transformed, so model and view are set to identity for this draw;
        // popping afterwards restores the caller's matrices.
        model.Push();
        model.LoadIdentity();
        view.Push();
        view.LoadIdentity();
        // The indices were written here and stay within the batch's vertices.
        m_Renderer.DrawOwnIndices(PrimitiveType::Triangles, BufferRange(m_Vertices.get(), 0, m_VertexCount),
                                  BufferRange(m_Indices.get(), 0, m_IndexCount), m_Material.get());
        model.Pop();
        view.Pop();
        return true;
    }

    void DynamicBatcher::Batch::Reset()
    {
        Unlock();
        // Reset keeps the material and buffers, so a recycled batch needs only Begin again.
        m_Active = false;
        m_VertexCount = 0;
        m_IndexCount = 0;
    }
}
