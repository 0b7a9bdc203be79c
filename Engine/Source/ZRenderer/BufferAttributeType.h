#pragma once
#include <cstdint>

namespace ZRenderer
{
    // Element type of one buffer attribute (a 32-bit integer in interfaces).
    namespace BufferAttributeType
    {
        enum Enum : int32_t
        {
            Untyped = -1,      // occupies 4 bytes of an element, no components
            UnsignedByte = 0,  // 8-bit index or value
            UnsignedShort = 1, // 16-bit index or value
            Float = 2,
            Float2 = 3,
            Float3 = 4,
            Float4 = 5,
            Colour = 6 // four unsigned bytes, normalised when drawn
        };
    }

    // Bytes of one value of the type as a data view reports them: the table
    // size for the known types, 1 for Untyped and for any other code.
    uint32_t GetAttributeTypeSize(int32_t type);

    // Bytes the type occupies inside an interleaved element: as
    // GetAttributeTypeSize, except that Untyped takes 4.
    uint32_t GetAttributeTypeFootprint(int32_t type);

    // Components a shader receives: 1 for scalars and unknown codes, 2 to 4
    // for the vectors, 4 for Colour.
    uint32_t GetAttributeTypeComponents(int32_t type);
}
