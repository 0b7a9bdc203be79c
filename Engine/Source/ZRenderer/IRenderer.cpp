/*
 * Default ValidateIndices: it reads the whole index buffer and checks each index against the
 * resolved count of the vertex range.
 */
#include "ZRenderer/IRenderer.h"

#include "ZRenderer/BufferAttributeType.h"
#include "ZRenderer/IBuffer.h"
#include "ZRenderer/IBufferAttribute.h"

#include <cstring>

namespace ZRenderer
{
    bool IRenderer::ValidateIndices(const BufferRange& vertices, const BufferRange& indices)
    {
        const uint32_t vertexCount = vertices.Resolve().count;
        if (indices.buffer == nullptr)
            return true;
        IBuffer* buffer = indices.buffer;
        const IBufferAttribute* attribute = buffer->GetAttribute(0);
        if (attribute == nullptr)
            return true;
        const int32_t type = attribute->GetType();
        if (type != BufferAttributeType::UnsignedByte && type != BufferAttributeType::UnsignedShort)
            return true;

        const BufferReadView view = buffer->LockAttributeRead(attribute);
        bool valid = true;
        // Stops at the first bad index: with 4 vertices, indices 0, 1, 2, 4 end at 4 < 4 failing,
        // and the result is false.
        for (uint32_t i = 0; valid && i < view.GetCount(); ++i)
        {
            uint32_t index = 0;
            if (type == BufferAttributeType::UnsignedByte)
                index = *static_cast<const uint8_t*>(view.At(i));
            else
            {
                uint16_t value;
                // memcpy reads the 16-bit value without assuming the element's address is aligned.
                std::memcpy(&value, view.At(i), sizeof value);
                index = value;
            }
            valid = index < vertexCount;
        }
        // Unlocked also when the lock was refused; an empty view has no elements and leaves valid
        // true.
        buffer->Unlock();
        return valid;
    }
}
