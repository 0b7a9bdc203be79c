#pragma once
#include "ZRenderer/IBuffer.h"

#include <cstdint>

namespace ZRenderer
{
    // Whether a buffer attribute of this type can hold the indices of a draw
    // (8-bit or 16-bit).
    bool IsIndexType(int32_t type);

    // The largest index in a view of 8-bit or 16-bit indices; 0 for an empty
    // view or another type. Index buffers keep this from their last write so
    // that a draw can be checked against its vertex count without reading
    // the indices again.
    uint32_t FindLargestIndex(const BufferReadView& indices, int32_t type);
}
