#pragma once
#include "ZRenderer/BufferAttribute.h"

#include <cstdint>

namespace ZRenderer
{
    // Appends one attribute per set bit of the VertexFormat, in the bit
    // order 1, 2, 4 ... 64 (not the vertex structures' field order), each
    // with the bit's name and type and the list's size before it as index.
    // Other bits are ignored.
    void MakeVertexAttributes(uint32_t format, BufferAttributeList& attributes);
}
