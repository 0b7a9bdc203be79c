#pragma once
#include "ZRenderer/BufferRange.h"
#include "ZRenderer/FlatBuffer.h"
#include "ZRenderer/MaterialBlendFactor.h"
#include "ZRenderer/OpenGLES2/DrawCallBatcher.h"
#include "ZUtil/Colour.h"
#include "ZUtil/Matrix44.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace ZRenderer
{
    class IBuffer;
    class IBufferAttribute;
    class IDrawCall;
    class IStandardMaterial;
    class ITexture2D;
}

namespace ZRenderer::OpenGLES2
{
    class Renderer;

    // Merges consecutive small solid draw calls that share texture, blending
    // and depth state into a few large ones. Queued calls are transformed to
    // clip space on the CPU with the matrix current at their submission,
    // turned into triangles and copied with their colours into shared
    // buffers, then drawn with identity matrices through one batch material
    // per key. What reaches the screen is what the unbatched path draws:
    // vertex colours are copied as the bytes they are, and the material
    // colour, as the material would send it (premultiplied for premultiplied
    // textures), is part of the key and becomes the batch material's colour,
    // so the shader forms the very product it forms for the call alone; the
    // key carries the blend factors the material would really use; and
    // draws submitted under a clip plane are never merged.
    class DynamicBatcher : public DrawCallBatcher
    {
    public:
        // A call is merged only with at most this many vertices.
        static constexpr uint32_t MaxCallVertices = 300;
        // One batch holds at most this many vertices and indices.
        static constexpr uint32_t MaxBatchVertices = 1200;
        static constexpr uint32_t MaxBatchIndices = 1800;
        static_assert(MaxBatchVertices <= 65536, "batch indices are 16-bit and must never wrap");

        // What a batch shares: the blend factors the material really uses
        // ((One, Zero) without blending), its texture (by address), its
        // depth state and its colour as the material sends it.
        struct BatchKey
        {
            MaterialBlendFactor::Enum source = MaterialBlendFactor::One;
            MaterialBlendFactor::Enum destination = MaterialBlendFactor::Zero;
            const ITexture2D* texture = nullptr;
            // Bit 0 depth write, bit 1 depth test, bits 8 up the test function.
            uint32_t depth = 0;
            ZUtil::Colour<float> colour{1.0f, 1.0f, 1.0f, 1.0f};

            bool operator==(const BatchKey& other) const
            {
                return source == other.source && destination == other.destination && texture == other.texture &&
                       depth == other.depth && colour.r == other.colour.r && colour.g == other.colour.g &&
                       colour.b == other.colour.b && colour.a == other.colour.a;
            }
            bool operator!=(const BatchKey& other) const { return !(*this == other); }
        };

        // Where a call's vertex buffer keeps the attributes the batch reads;
        // null for one it lacks or its range leaves out (the unbatched path
        // then uses the attribute's default too).
        struct CallAttributes
        {
            const IBufferAttribute* position = nullptr;
            const IBufferAttribute* texCoords = nullptr;
            const IBufferAttribute* colour = nullptr;
        };

        // A queued call as the flush sees it.
        struct CallInfo
        {
            CallAttributes attributes; // found at submission
            BufferRange vertices; // resolved
            uint32_t vertexCount = 0;
            BufferRange indices; // resolved; no buffer for unindexed calls
            uint32_t triangleCount = 0;
            uint32_t indexCount = 0;
            BatchKey key;
        };

        class Batch;

        explicit DynamicBatcher(Renderer& renderer);
        ~DynamicBatcher() override;

        DynamicBatcher(const DynamicBatcher&) = delete;
        DynamicBatcher& operator=(const DynamicBatcher&) = delete;

        // Queues a mergeable call; anything else first draws the queue and
        // is then drawn at once, so the drawing order stays that of
        // submission.
        void Submit(IDrawCall* drawCall, const b2Mat44& modelViewProjection) override;
        void Flush() override;
        // Batches drawn this frame become free for the next one.
        void Recycle() override;

        // Whether Submit would queue the call (given no clip plane).
        static bool IsBatchable(const IDrawCall& drawCall);
        // IsBatchable, also answering the attributes the batch will read.
        static bool IsBatchable(const IDrawCall& drawCall, CallAttributes& attributes);
        // The key of a call with this material.
        static BatchKey KeyOf(const IStandardMaterial& material);

        // Calls waiting for the next flush, and batch objects in existence.
        size_t GetQueuedCount() const { return m_Queue.size(); }
        size_t GetBatchObjectCount() const;
        // The batches drawn since the last Recycle, in drawing order.
        const std::vector<std::unique_ptr<Batch>>& GetDrawnBatches() const { return m_Used; }

    private:
        void ComputeCallInfo();
        void DrawGroup(size_t first, size_t end);
        Batch& BeginBatch(const BatchKey& key);
        void EndBatch();

        Renderer& m_Renderer;
        std::vector<IDrawCall*> m_Queue;
        std::vector<b2Mat44> m_Matrices;
        std::vector<CallInfo> m_Info;
        std::vector<std::unique_ptr<Batch>> m_Used;
        std::unique_ptr<Batch> m_Current;
        std::vector<std::unique_ptr<Batch>> m_Free;
        bool m_Flushing = false;
    };

    // One merged draw: a batch material and shared vertex and index buffers
    // that calls are appended to.
    class DynamicBatcher::Batch
    {
    public:
        // A merged vertex: clip-space position, texture coordinates and the
        // call's vertex colour ("Position" float3, "TexCoords" float2,
        // "Colour" four bytes): 24 bytes, where llvmpipe reads and
        // interpolates less than with float colours.
        struct Vertex
        {
            float position[3];
            float uv[2];
            uint8_t colour[4];
        };

        explicit Batch(Renderer& renderer);
        ~Batch();

        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

        // Sets the material up for the key and marks the batch active.
        void Begin(const BatchKey& key);
        // Appends the call transformed by the matrix. The caller keeps the
        // totals within the batch's limits.
        void Append(const IDrawCall& drawCall, const b2Mat44& matrix, const CallInfo& info);
        // Draws what was appended; false when there was nothing to draw.
        bool Draw();
        // Empty and inactive again.
        void Reset();

        bool IsActive() const { return m_Active; }
        uint32_t GetVertexCount() const { return m_VertexCount; }
        uint32_t GetIndexCount() const { return m_IndexCount; }
        IBuffer* GetVertexBuffer() const { return m_Vertices.get(); }
        IBuffer* GetIndexBuffer() const { return m_Indices.get(); }

    private:
        void Lock();
        void Unlock();
        void AppendIndices(const IDrawCall& drawCall, const CallInfo& info, uint32_t base);

        Renderer& m_Renderer;
        bool m_Active = false;
        BatchKey m_Key;
        std::unique_ptr<IStandardMaterial> m_Material;
        std::unique_ptr<IBuffer> m_Vertices;
        std::unique_ptr<FlatBuffer<unsigned short>> m_Indices;
        uint32_t m_VertexCount = 0;
        uint32_t m_IndexCount = 0;
        Vertex* m_VertexData = nullptr;
        uint16_t* m_IndexData = nullptr;
    };
}
