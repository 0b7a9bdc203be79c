#pragma once
#include <cstdint>

namespace ZRenderer
{
    // Creation flags a buffer keeps and reports (IBuffer::GetFlags).
    namespace BufferFlags
    {
        enum Enum : uint32_t
        {
            Static = 1,       // the GL buffer object is GL_STATIC_DRAW, else GL_DYNAMIC_DRAW
            ClientMemory = 4, // keep the data in client memory only, no GL buffer object
            VertexData = 16,  // set by the factory on every vertex buffer
            IndexData = 32    // set by the factory on every index buffer
        };
    }

    // Access bits of IBuffer::GetAccess, and the modes of the write locks.
    namespace BufferAccess
    {
        enum Enum : int32_t
        {
            Read = 1,
            Write = 2,
            ReadWrite = 3
        };
    }
}
