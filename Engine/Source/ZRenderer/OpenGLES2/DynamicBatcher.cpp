/*
 * Queues batchable draw calls together with the model-view-projection matrix current at
 * submission. Batchable means solid primitives, a batchable standard material script, drawable
 * indices and mergeable attributes. Flush splits the queue into runs of consecutive calls that
 * share a material key and stay within the vertex and index limits. A run of several calls is
 * copied into one Batch drawn with identity matrices, while a lone call is drawn directly with its
 * stored matrix. Batch objects move between a free list, the current slot and a used list, and
 * only Recycle returns used batches for reuse.
 */
#include "ZRenderer/OpenGLES2/DynamicBatcher.h"

#include "ZRenderer/BufferAttributeType.h"
#include "ZRenderer/IBuffer.h"
#include "ZRenderer/IBufferAttribute.h"
#include "ZRenderer/IDrawCall.h"
#include "ZRenderer/ITexture2D.h"
#include "ZRenderer/OpenGLES2/OpenGLES2DrawCall.h"
#include "ZRenderer/OpenGLES2/Renderer.h"
#include "ZRenderer/OpenGLES2/StandardMaterial.h"
#include "ZRenderer/OpenGLES2/StandardMaterialScript.h"
#include "ZRenderer/PrimitiveType.h"
#include "ZRenderer/VertexFormat.h"
#include "ZUtil/Exceptions.h"
#include "ZUtil/Throw.h"

namespace ZRenderer::OpenGLES2
{
    namespace
    {
        bool IsSolid(int32_t type)
        {
            // Only these types are turned into triangle counts by Triangles below; lines and
            // points are drawn unbatched.
            return type == PrimitiveType::Triangles || type == PrimitiveType::TriangleStrip ||
                   type == PrimitiveType::TriangleFan || type == PrimitiveType::Quads;
        }

        // Attributes the batch can copy exactly as GL would read them.
        bool AreMergeable(const DynamicBatcher::CallAttributes& a)
        {
            // A missing attribute passes, so calls without colours or texture coordinates can
            // still merge.
            return (a.position == nullptr || a.position->GetType() == BufferAttributeType::Float2 ||
                    a.position->GetType() == BufferAttributeType::Float3) &&
                   (a.texCoords == nullptr || a.texCoords->GetType() == BufferAttributeType::Float2) &&
                   (a.colour == nullptr || a.colour->GetType() == BufferAttributeType::Colour);
        }

        // The attribute when the call's range takes it.
        const IBufferAttribute* Selected(const IDrawCall& call, const IBufferAttribute* attribute)
        {
            // Also null when the call's vertex range leaves the attribute out, so the batch never
            // reads an attribute the call itself would not use.
            return attribute != nullptr && call.GetVertices().HasAttribute(attribute->GetIndex()) ? attribute : nullptr;
        }

        // An index buffer the renderer itself could draw from: one attribute
        // of 8-bit or 16-bit indices.
        bool HasDrawableIndices(const BufferRange& indices)
        {
            IBuffer* buffer = indices.buffer;
            // No index buffer means a non-indexed draw, which needs no check.
            if (buffer == nullptr)
                return true;
            if (buffer->GetAttributeCount() != 1)
                return false;
            const int32_t type = buffer->GetAttribute(0)->GetType();
            return type == BufferAttributeType::UnsignedByte || type == BufferAttributeType::UnsignedShort;
        }

        bool IsBatchableScript(const IMaterial* material)
        {
            // Only the GL back end's StandardMaterial whose script is a batchable
            // StandardMaterialScript qualifies.
            const auto* standard = dynamic_cast<const StandardMaterial*>(material);
            if (standard == nullptr)
                return false;
            const auto* script = dynamic_cast<const StandardMaterialScript*>(standard->GetScript());
            return script != nullptr && script->IsBatchable();
        }

        bool IsPremultiplied(const IStandardMaterial& material)
        {
            const ITexture2D* texture = material.GetTexture();
            // Premultiplied only when the material asks for it and the texture's header flag marks
            // its pixels as premultiplied.
            return material.GetAutoPremultipliedAlpha() && texture != nullptr && texture->GetHeaderFlag();
        }

        // Worked counts: 7 list vertices give 2 triangles, with the extra vertex dropped; a
        // 6-vertex strip or fan gives 4; 10 quad vertices give 2 whole quads, so 4 triangles.
        uint32_t Triangles(int32_t type, uint32_t n)
        {
            switch (type)
            {
            case PrimitiveType::Triangles: return n / 3;
            case PrimitiveType::TriangleStrip:
            case PrimitiveType::TriangleFan: return n >= 3 ? n - 2 : 0;
            case PrimitiveType::Quads: return n > 3 ? (n / 4) * 2 : 0;
            default:
                // Not reached for queued calls, because IsBatchable rejects non-solid types first.
                ZUtil::Throw<ZUtil::NotSupportedException>("ZRenderer/OpenGLES2/DynamicBatcher", __LINE__,
                                                           "Only batching solid primitives is supported.");
            }
            return 0;
        }
    }

    DynamicBatcher::DynamicBatcher(Renderer& renderer) : m_Renderer(renderer) {}

    DynamicBatcher::~DynamicBatcher() = default;

    bool DynamicBatcher::IsBatchable(const IDrawCall& call)
    {
        // The attributes found are discarded.
        CallAttributes attributes;
        return IsBatchable(call, attributes);
    }

    bool DynamicBatcher::IsBatchable(const IDrawCall& call, CallAttributes& attributes)
    {
        const int32_t type = call.GetPrimitiveType();
        if (!IsSolid(type) || !IsBatchableScript(call.GetMaterial()))
            return false;
        // The renderer draws no indexed quads; merging them would draw
        // what the unbatched path does not.
        if (type == PrimitiveType::Quads && call.GetIndices().buffer != nullptr)
            return false;
        const BufferRange vertices = call.GetVertices().Resolve();
        // Calls without a vertex buffer, over MaxCallVertices, or whose index buffer has several
        // attributes or another index type go down the unbatched path.
        if (vertices.buffer == nullptr || vertices.count > MaxCallVertices || !HasDrawableIndices(call.GetIndices()))
            return false;

        // A GL draw call names its own attributes; any other call is looked up by the standard
        // attribute names in its vertex buffer.
        if (const auto* gl = dynamic_cast<const OpenGLES2DrawCall*>(&call))
        {
            attributes.position = Selected(call, gl->GetPositionAttribute());
            attributes.texCoords = Selected(call, gl->GetTexCoordsAttribute());
            attributes.colour = Selected(call, gl->GetColourAttribute());
        }
        else
        {
            attributes.position = Selected(call, vertices.buffer->FindAttribute(PositionAttributeName));
            attributes.texCoords = Selected(call, vertices.buffer->FindAttribute(TexCoordsAttributeName));
            attributes.colour = Selected(call, vertices.buffer->FindAttribute(ColourAttributeName));
        }
        return AreMergeable(attributes);
    }

    DynamicBatcher::BatchKey DynamicBatcher::KeyOf(const IStandardMaterial& material)
    {
        BatchKey key;
        // Factors count only with blending on, so two materials without blending share a key
        // whatever factors they store.
        if (material.IsBlendingEnabled())
        {
            key.source = material.GetBlendSourceFactor();
            // As the material's apply step does for premultiplied textures.
            if (key.source == MaterialBlendFactor::SrcAlpha && IsPremultiplied(material))
                key.source = MaterialBlendFactor::One;
            key.destination = material.GetBlendDestinationFactor();
        }
        key.texture = material.GetTexture();
        // The colour as the material's apply step sends it.
        key.colour = material.GetColour();
        if (IsPremultiplied(material))
        {
            key.colour.r *= key.colour.a;
            key.colour.g *= key.colour.a;
            key.colour.b *= key.colour.a;
        }
        if (material.IsDepthWriteEnabled())
            key.depth |= 1u;
        // Depth bits: 1 for depth write, 2 for depth test, and the test function from bit 8, set
        // only with the test on. Write plus test with function 3 gives 1 | 2 | 0x300 = 0x303.
        if (material.IsDepthTestEnabled())
            key.depth |= 2u | (static_cast<uint32_t>(material.GetDepthTestFunc()) << 8);
        return key;
    }

    void DynamicBatcher::Submit(IDrawCall* drawCall, const b2Mat44& modelViewProjection)
    {
        // A null call is ignored.
        if (drawCall == nullptr)
            return;
        // Merged vertices reach the shader in clip space, where the eye-space
        // clip plane no longer applies: such draws keep their own matrices.
        CallAttributes attributes;
        if (!m_Renderer.IsClipEnabled(0) && IsBatchable(*drawCall, attributes))
        {
            // The three vectors stay parallel: element i of each belongs to the same call.
            m_Queue.push_back(drawCall);
            m_Matrices.push_back(modelViewProjection);
            m_Info.emplace_back();
            m_Info.back().attributes = attributes;
            return;
        }
        // Queued calls are drawn first, so this call still lands after them in submission order.
        Flush();
        m_Renderer.Draw(drawCall->GetPrimitiveType(), drawCall->GetVertices(), drawCall->GetIndices(),
                        drawCall->GetMaterial());
    }

    void DynamicBatcher::ComputeCallInfo()
    {
        for (size_t i = 0; i < m_Queue.size(); ++i)
        {
            const IDrawCall& call = *m_Queue[i];
            CallInfo& info = m_Info[i];
            info.vertices = call.GetVertices().Resolve();
            info.vertexCount = info.vertices.count;
            info.indices = call.GetIndices().Resolve();
            // Indexed calls count triangles from their indices and others from their vertices; the
            // batch emits three indices per triangle.
            const uint32_t n = info.indices.buffer != nullptr ? info.indices.count : info.vertexCount;
            info.triangleCount = Triangles(call.GetPrimitiveType(), n);
            info.indexCount = 3 * info.triangleCount;

            // The static cast relies on IsBatchable having accepted only StandardMaterial.
            const auto& material = static_cast<const IStandardMaterial&>(*call.GetMaterial());
            info.key = KeyOf(material);
        }
    }

    void DynamicBatcher::Flush()
    {
        // A flush started while one is running returns at once, so the queue is never walked
        // twice.
        if (m_Queue.empty() || m_Flushing)
            return;
        m_Flushing = true;
        ComputeCallInfo();

        // View and projection become identity, so clip-space vertices from the batch pass through
        // unchanged; all three stacks are popped after drawing.
        ZUtil::IMatrixStack* stacks[3] = {&m_Renderer.GetModelStack(), &m_Renderer.GetViewStack(),
                                          &m_Renderer.GetProjectionStack()};
        for (ZUtil::IMatrixStack* stack : stacks)
        {
            stack->Push();
            stack->LoadIdentity();
        }

        size_t first = 0;
        uint32_t vertices = m_Info[0].vertexCount;
        uint32_t indices = m_Info[0].indexCount;
        // A run ends when the next call would exceed MaxBatchVertices or MaxBatchIndices, or when
        // its key differs from the run's first key. Keys A A B A give the runs [0,2), [2,3) and
        // [3,4), because only neighbours merge.
        for (size_t i = 1; i < m_Queue.size(); ++i)
        {
            const CallInfo& info = m_Info[i];
            vertices += info.vertexCount;
            indices += info.indexCount;
            if (vertices > MaxBatchVertices || indices > MaxBatchIndices || info.key != m_Info[first].key)
            {
                DrawGroup(first, i);
                first = i;
                vertices = info.vertexCount;
                indices = info.indexCount;
            }
        }
        // The queue is not empty, so the last run always holds at least one call.
        DrawGroup(first, m_Queue.size());

        for (ZUtil::IMatrixStack* stack : stacks)
            stack->Pop();

        m_Queue.clear();
        m_Matrices.clear();
        m_Info.clear();
        m_Flushing = false;
    }

    void DynamicBatcher::DrawGroup(size_t first, size_t end)
    {
        if (first >= end)
            return;
        if (end - first == 1)
        {
            // A lone call keeps its own material; its stored matrix places it
            // as at submission, since view and projection are identities now.
            const IDrawCall& call = *m_Queue[first];
            ZUtil::IMatrixStack& model = m_Renderer.GetModelStack();
            model.GetMatrix() = m_Matrices[first];
            m_Renderer.Draw(call.GetPrimitiveType(), call.GetVertices(), call.GetIndices(), call.GetMaterial());
            // Identity is restored, so the next run starts from the same model state.
            model.LoadIdentity();
            return;
        }
        Batch& batch = BeginBatch(m_Info[first].key);
        for (size_t i = first; i < end; ++i)
            batch.Append(*m_Queue[i], m_Matrices[i], m_Info[i]);
        EndBatch();
    }

    DynamicBatcher::Batch& DynamicBatcher::BeginBatch(const BatchKey& key)
    {
        // A free batch is reused when one exists, and a new one is allocated otherwise.
        if (!m_Free.empty())
        {
            m_Current = std::move(m_Free.back());
            m_Free.pop_back();
        }
        else
        {
            m_Current = std::make_unique<Batch>(m_Renderer);
        }
        m_Current->Begin(key);
        return *m_Current;
    }

    void DynamicBatcher::EndBatch()
    {
        // A batch that drew stays in m_Used until Recycle, so its buffers are not refilled within
        // the frame; one that drew nothing is reset and freed at once.
        if (m_Current->Draw())
            m_Used.push_back(std::move(m_Current));
        else
        {
            m_Current->Reset();
            m_Free.push_back(std::move(m_Current));
        }
    }

    void DynamicBatcher::Recycle()
    {
        // Each used batch is reset before it returns to the free list; the emptied list is then
        // cleared.
        for (std::unique_ptr<Batch>& batch : m_Used)
        {
            batch->Reset();
            m_Free.push_back(std::move(batch));
        }
        m_Used.clear();
    }

    size_t DynamicBatcher::GetBatchObjectCount() const
    {
        // Counts every Batch object the batcher holds, including one left in the current slot.
        return m_Used.size() + m_Free.size() + (m_Current ? 1 : 0);
    }
}
