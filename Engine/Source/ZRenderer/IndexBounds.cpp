/*
 * Scans a view of 8-bit or 16-bit index values for the largest one, reading one element at each
 * stride step from the view's data.
 */
#include "ZRenderer/IndexBounds.h"

#include "ZRenderer/BufferAttributeType.h"

#include <algorithm>
#include <cstring>

namespace ZRenderer
{
    bool IsIndexType(int32_t type)
    {
        return type == BufferAttributeType::UnsignedByte || type == BufferAttributeType::UnsignedShort;
    }

    uint32_t FindLargestIndex(const BufferReadView& indices, int32_t type)
    {
        // An invalid view or a non-index type returns 0, the same result as a view whose largest
        // index is 0.
        if (!indices.IsValid() || !IsIndexType(type))
            return 0;
        const auto* data = static_cast<const uint8_t*>(indices.GetData());
        const size_t stride = indices.GetStride();
        const uint32_t count = indices.GetCount();
        uint32_t largest = 0;
        if (type == BufferAttributeType::UnsignedByte)
        {
            for (uint32_t i = 0; i < count; ++i)
                largest = std::max<uint32_t>(largest, data[i * stride]);
            return largest;
        }
        for (uint32_t i = 0; i < count; ++i)
        {
            uint16_t value;
            // memcpy reads the 16-bit value without needing an aligned offset; its bytes are taken
            // in host order.
            std::memcpy(&value, data + i * stride, sizeof value);
            largest = std::max<uint32_t>(largest, value);
        }
        return largest;
    }
}
