#pragma once
#include "ZRenderer/BufferRange.h"
#include "ZRenderer/FlatBuffer.h"

#include <cstdint>
#include <cstring>
#include <memory>

namespace ZRenderer
{
    class IRendererFactory;
}

namespace ZRenderer::OpenGLES2
{
    // A growing 16-bit index buffer that lets primitives GL cannot draw
    // directly (quads, outlines) be drawn as triangles or lines.
    class GeneratedIndexArrayBase
    {
    public:
        virtual ~GeneratedIndexArrayBase() = default;
        // The index range that draws every whole primitive of the resolved
        // vertex range: (buffer, 0, primitives x indices per primitive, all).
        virtual BufferRange GetIndices(const BufferRange& vertices) = 0;
        // Fills the buffer for at least this many primitives; never shrinks.
        virtual void Reserve(uint32_t primitives) = 0;
        // How many vertices one draw through this array may span before the
        // 16-bit indices would wrap (a whole number of primitives).
        virtual uint32_t GetMaxVertices() const = 0;
        virtual uint32_t GetPrimitiveCount() const = 0;
    };

    // The three patterns: vertices per primitive, indices per primitive and
    // the indices of primitive k.
    struct TrisAsLines
    {
        static constexpr uint32_t VerticesPerPrimitive = 3;
        static constexpr uint32_t IndicesPerPrimitive = 6;
        static void Generate(uint16_t* out, uint32_t k)
        {
            const auto a = static_cast<uint16_t>(3 * k);
            const uint16_t indices[6] = {a, uint16_t(a + 1), uint16_t(a + 1), uint16_t(a + 2), uint16_t(a + 2), a};
            for (int i = 0; i < 6; ++i)
                out[i] = indices[i];
        }
    };

    struct QuadsAsLines
    {
        static constexpr uint32_t VerticesPerPrimitive = 4;
        static constexpr uint32_t IndicesPerPrimitive = 8;
        static void Generate(uint16_t* out, uint32_t k)
        {
            const auto a = static_cast<uint16_t>(4 * k);
            const uint16_t indices[8] = {a,               uint16_t(a + 1), uint16_t(a + 1), uint16_t(a + 3),
                                         uint16_t(a + 3), uint16_t(a + 2), uint16_t(a + 2), a};
            for (int i = 0; i < 8; ++i)
                out[i] = indices[i];
        }
    };

    struct QuadsAsTris
    {
        static constexpr uint32_t VerticesPerPrimitive = 4;
        static constexpr uint32_t IndicesPerPrimitive = 6;
        static void Generate(uint16_t* out, uint32_t k)
        {
            const auto a = static_cast<uint16_t>(4 * k);
            const uint16_t indices[6] = {a, uint16_t(a + 1), uint16_t(a + 2), uint16_t(a + 3), uint16_t(a + 2),
                                         uint16_t(a + 1)};
            for (int i = 0; i < 6; ++i)
                out[i] = indices[i];
        }
    };

    template <class Pattern>
    class GeneratedIndexArray : public GeneratedIndexArrayBase
    {
    public:
        // Whole primitives whose vertices all have 16-bit indices.
        static constexpr uint32_t MaxPrimitives = 65536 / Pattern::VerticesPerPrimitive;

        // The indices stay in client memory: vertices are always drawn from
        // client arrays, and a driver given indices in a buffer object with
        // client-side vertices must read that buffer back to learn the vertex
        // range (twice the cost of a sprite draw on Mesa).
        explicit GeneratedIndexArray(IRendererFactory& factory)
            : m_Indices(factory.CreateFlatBuffer<unsigned short>(BufferFlags::ClientMemory, 0, 1))
        {
        }

        BufferRange GetIndices(const BufferRange& vertices) override
        {
            const uint32_t n = vertices.Resolve().count;
            uint32_t primitives =
                n >= Pattern::VerticesPerPrimitive ? (n - Pattern::VerticesPerPrimitive) / Pattern::VerticesPerPrimitive + 1 : 0;
            if (primitives > MaxPrimitives)
                primitives = MaxPrimitives;
            Reserve(primitives);
            return BufferRange(m_Indices.get(), 0, primitives * Pattern::IndicesPerPrimitive,
                               BufferRange::AllAttributes);
        }

        void Reserve(uint32_t primitives) override
        {
            if (primitives > MaxPrimitives)
                primitives = MaxPrimitives;
            if (primitives <= m_Primitives || !m_Indices)
                return;
            m_Indices->Resize(primitives * Pattern::IndicesPerPrimitive);
            const BufferWriteView view = m_Indices->Lock();
            if (view.IsValid())
            {
                for (uint32_t k = m_Primitives; k < primitives; ++k)
                {
                    uint16_t indices[Pattern::IndicesPerPrimitive];
                    Pattern::Generate(indices, k);
                    for (uint32_t i = 0; i < Pattern::IndicesPerPrimitive; ++i)
                        std::memcpy(view.At(k * Pattern::IndicesPerPrimitive + i), &indices[i], sizeof(uint16_t));
                }
                m_Primitives = primitives;
            }
            m_Indices->Unlock();
        }

        uint32_t GetMaxVertices() const override { return MaxPrimitives * Pattern::VerticesPerPrimitive; }
        uint32_t GetPrimitiveCount() const override { return m_Primitives; }

    private:
        std::unique_ptr<FlatBuffer<unsigned short>> m_Indices;
        uint32_t m_Primitives = 0;
    };
}
