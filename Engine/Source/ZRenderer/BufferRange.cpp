/*
 * Clamps a range to its buffer's current element count and clears single attribute bits from a
 * copy of a range.
 */
#include "ZRenderer/BufferRange.h"

#include "ZRenderer/IBuffer.h"
#include "ZRenderer/IBufferAttribute.h"

#include <algorithm>

namespace ZRenderer
{
    BufferRange BufferRange::Resolve() const
    {
        if (buffer == nullptr)
            return BufferRange(nullptr, 0, 0, 0);
        const uint32_t n = buffer->GetCount();
        if (first >= n)
            return BufferRange(buffer, 0, 0, 0);
        // The first >= n case is handled above, so n - first cannot wrap; e.g. 10 elements, first
        // 7, count AllElements gives count 3.
        return BufferRange(buffer, first, std::min(n - first, count), attributeMask);
    }

    BufferRange BufferRange::WithoutAttribute(const IBufferAttribute& attribute) const
    {
        BufferRange copy = *this;
        const int32_t index = attribute.GetIndex();
        // Indices outside 0 to 31 leave the mask unchanged, as shifting 1u by 32 or more is
        // undefined.
        if (index >= 0 && index < 32)
            copy.attributeMask &= ~(1u << index);
        return copy;
    }
}
