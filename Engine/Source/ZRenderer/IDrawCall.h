#pragma once
#include "ZRenderer/BufferRange.h"

#include <cstdint>

namespace ZRenderer
{
    class IMaterial;

    // One draw: a primitive type (PrimitiveType), a vertex range, an index
    // range (without a buffer when the draw is not indexed) and a material
    // that the draw call does not own.
    class IDrawCall
    {
    public:
        virtual ~IDrawCall() = default;
        virtual int32_t GetPrimitiveType() const = 0;
        virtual void SetPrimitiveType(int32_t type) = 0;
        virtual const BufferRange& GetVertices() const = 0;
        virtual void SetVertices(const BufferRange& range) = 0;
        virtual const BufferRange& GetIndices() const = 0;
        virtual void SetIndices(const BufferRange& range) = 0;
        virtual IMaterial* GetMaterial() const = 0;
        virtual void SetMaterial(IMaterial* material) = 0;
        // Refreshes whatever the implementation derives from its ranges; call
        // it after giving the call a vertex buffer of another layout.
        virtual void Prepare() = 0;

        // Replace first and count of a range, keeping its buffer and mask.
        void SetVertexRange(uint32_t first, uint32_t count)
        {
            BufferRange range = GetVertices();
            range.first = first;
            range.count = count;
            SetVertices(range);
        }
        void SetIndexRange(uint32_t first, uint32_t count)
        {
            BufferRange range = GetIndices();
            range.first = first;
            range.count = count;
            SetIndices(range);
        }
    };
}
