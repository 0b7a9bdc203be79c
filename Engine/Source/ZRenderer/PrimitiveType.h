#pragma once
#include <cstdint>

namespace ZRenderer
{
    // What a draw call's vertices form. Interfaces pass it as a plain integer
    // so that any value can arrive; values outside this list draw nothing.
    namespace PrimitiveType
    {
        enum Enum : int32_t
        {
            Points = 0,
            Lines = 1,
            LineStrip = 2,
            Triangles = 3,
            TrianglesAsLines = 4, // the outline of every triangle
            TriangleStrip = 5,
            TriangleFan = 6,
            // Four consecutive vertices in two-triangle-strip order: a corner,
            // its neighbour along one edge, the neighbour along the other
            // edge, the opposite corner. Triangles (0, 1, 2) and (3, 2, 1).
            Quads = 7,
            QuadsAsLines = 8 // outline 0-1, 1-3, 3-2, 2-0 of every quad
        };
    }
}
