#pragma once
#include <cstdint>

namespace ZRenderer
{
    // The bit set of attributes a vertex holds. Interleaved vertices keep the
    // attributes in ascending bit order; the two position bits exclude each
    // other.
    namespace VertexFormat
    {
        enum Enum : uint32_t
        {
            Position2 = 1,   // "Position", two floats
            Position3 = 2,   // "Position", three floats
            TexCoords = 4,   // "TexCoords", two floats
            TexCoords2 = 8,  // "TexCoords2", two floats
            TexCoords3 = 16, // "TexCoords3", two floats
            TexCoords4 = 32, // "TexCoords4", two floats
            Colour = 64      // "Colour", four unsigned bytes r, g, b, a
        };
    }

    // The attribute names by which buffers, draw calls, the batcher and the
    // shader attribute binding find vertex attributes. Constant arrays, so
    // they are usable during static initialisation.
    inline constexpr char PositionAttributeName[] = "Position";
    inline constexpr char ColourAttributeName[] = "Colour";
    inline constexpr char TexCoordsAttributeName[] = "TexCoords";
    inline constexpr char TexCoords2AttributeName[] = "TexCoords2";
    inline constexpr char TexCoords3AttributeName[] = "TexCoords3";
    inline constexpr char TexCoords4AttributeName[] = "TexCoords4";
    // The one attribute of an index buffer.
    inline constexpr char VertexIndexAttributeName[] = "VertexIndex";

    // The attribute name of one format bit: "Position" for any value with a
    // position bit (1 or 2) set, the names above for exactly 4 to 64, "" for
    // anything else.
    const char* GetVertexAttributeName(uint32_t bit);
}
