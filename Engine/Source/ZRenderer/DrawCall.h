/*
 * Holds a primitive type, a vertex range, an index range and a material pointer behind IDrawCall,
 * with getters and setters that read and write those fields directly. Prepare does nothing, and
 * Draw hands the four fields to the renderer. The material is kept as a raw pointer that this
 * class never deletes, so whoever owns it must keep it alive while the call can be drawn.
 */
#pragma once
#include "ZRenderer/BufferRange.h"
#include "ZRenderer/IDrawCall.h"

namespace ZRenderer
{
    class IRenderer;

    // A plain draw call: its four fields, nothing derived.
    class DrawCall : public IDrawCall
    {
    public:
        DrawCall(int32_t primitiveType, const BufferRange& vertices, const BufferRange& indices, IMaterial* material)
            : m_PrimitiveType(primitiveType), m_Vertices(vertices), m_Indices(indices), m_Material(material)
        {
        }

        int32_t GetPrimitiveType() const override { return m_PrimitiveType; }
        void SetPrimitiveType(int32_t type) override { m_PrimitiveType = type; }
        const BufferRange& GetVertices() const override { return m_Vertices; }
        void SetVertices(const BufferRange& range) override { m_Vertices = range; }
        const BufferRange& GetIndices() const override { return m_Indices; }
        void SetIndices(const BufferRange& range) override { m_Indices = range; }
        IMaterial* GetMaterial() const override { return m_Material; }
        void SetMaterial(IMaterial* material) override { m_Material = material; }
        // Nothing is derived before drawing; the fields are used exactly as stored.
        void Prepare() override {}

        // Draws at once on the renderer, bypassing the batcher.
        void Draw(IRenderer* renderer);

    private:
        int32_t m_PrimitiveType;
        BufferRange m_Vertices;
        BufferRange m_Indices;
        IMaterial* m_Material;
    };
}
