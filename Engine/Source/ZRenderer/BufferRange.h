#pragma once
#include <cstdint>

namespace ZRenderer
{
    class IBuffer;
    class IBufferAttribute;

    // The part of a buffer a draw uses: elements [first, first + count) and
    // the attributes whose index bit is set in attributeMask. A count of
    // AllElements reaches to the end of the buffer, a mask of AllAttributes
    // takes every attribute. A range without a buffer is empty.
    struct BufferRange
    {
        static constexpr uint32_t AllElements = 0xFFFFFFFFu;
        static constexpr uint32_t AllAttributes = 0xFFFFFFFFu;

        IBuffer* buffer = nullptr;
        uint32_t first = 0;
        uint32_t count = AllElements;
        uint32_t attributeMask = AllAttributes;

        BufferRange() = default;
        BufferRange(IBuffer* buffer_, uint32_t first_ = 0, uint32_t count_ = AllElements,
                    uint32_t attributeMask_ = AllAttributes)
            : buffer(buffer_), first(first_), count(count_), attributeMask(attributeMask_)
        {
        }

        bool IsEmpty() const { return buffer == nullptr; }

        // The range actually drawn: (buffer, first, min(n - first, count),
        // mask) for a buffer of n elements when first < n; (buffer, 0, 0, 0)
        // when first >= n; (null, 0, 0, 0) without a buffer.
        BufferRange Resolve() const;

        // A copy whose mask leaves out the given attribute.
        BufferRange WithoutAttribute(const IBufferAttribute& attribute) const;

        // Whether the attribute of that index takes part.
        bool HasAttribute(int32_t index) const
        {
            return index >= 0 && index < 32 && (attributeMask & (1u << index)) != 0;
        }
    };

    inline bool operator==(const BufferRange& a, const BufferRange& b)
    {
        return a.buffer == b.buffer && a.first == b.first && a.count == b.count && a.attributeMask == b.attributeMask;
    }
    inline bool operator!=(const BufferRange& a, const BufferRange& b) { return !(a == b); }
}
