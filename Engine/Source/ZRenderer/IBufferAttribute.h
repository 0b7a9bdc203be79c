#pragma once
#include <cstdint>
#include <string>

namespace ZRenderer
{
    // One attribute of a buffer: its name ("Position", "VertexIndex", ...),
    // its index in the buffer's attribute list (counted from 0) and its
    // element type (BufferAttributeType). A buffer recognises its own
    // attributes by object identity, not by name.
    class IBufferAttribute
    {
    public:
        virtual ~IBufferAttribute() = default;
        virtual const std::string& GetName() const = 0;
        virtual int32_t GetIndex() const = 0;
        virtual int32_t GetType() const = 0;
    };
}
