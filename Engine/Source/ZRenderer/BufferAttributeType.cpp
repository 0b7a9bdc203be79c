/*
 * Maps attribute type codes to byte sizes and shader component counts through switch tables; any
 * code not listed falls to the default of 1 byte or 1 component.
 */
#include "ZRenderer/BufferAttributeType.h"

namespace ZRenderer
{
    uint32_t GetAttributeTypeSize(int32_t type)
    {
        switch (type)
        {
        case BufferAttributeType::UnsignedByte: return 1;
        case BufferAttributeType::UnsignedShort: return 2;
        case BufferAttributeType::Float: return 4;
        case BufferAttributeType::Float2: return 8;
        case BufferAttributeType::Float3: return 12;
        case BufferAttributeType::Float4: return 16;
        case BufferAttributeType::Colour: return 4;
        default: return 1;
        }
    }

    // Untyped reports 1 byte as a size but takes 4 bytes of an interleaved element.
    uint32_t GetAttributeTypeFootprint(int32_t type)
    {
        return type == BufferAttributeType::Untyped ? 4 : GetAttributeTypeSize(type);
    }

    uint32_t GetAttributeTypeComponents(int32_t type)
    {
        switch (type)
        {
        case BufferAttributeType::Float2: return 2;
        case BufferAttributeType::Float3: return 3;
        // E.g. Colour is 4 bytes with 4 components of one byte each, and Float3 is 12 bytes with 3
        // components.
        case BufferAttributeType::Float4:
        case BufferAttributeType::Colour: return 4;
        default: return 1;
        }
    }
}
