/*
 * Holds the part of a GL buffer mirror that follows from the buffer flags alone: a mask with one
 * bit per attribute, and the GL target and usage hint.
 */
#include "ZRenderer/OpenGLES2/OpenGLES2Buffer.h"

#include "ZRenderer/BufferFlags.h"

#include <epoxy/gl.h>

namespace ZRenderer::OpenGLES2
{
    // Sets bits 0 to count-1: 3 attributes give (1<<3)-1 = 7. A count of 32 or more takes all bits
    // at once, because shifting 1u by 32 is not defined in C++.
    OpenGLES2Buffer::OpenGLES2Buffer(uint32_t flags, uint32_t attributeCount)
        : m_Flags(flags), m_AttributeMask(attributeCount >= 32 ? 0xFFFFFFFFu : (1u << attributeCount) - 1u)
    {
    }

    uint32_t OpenGLES2Buffer::GetTarget() const
    {
        return (m_Flags & BufferFlags::VertexData) != 0 ? GL_ARRAY_BUFFER : GL_ELEMENT_ARRAY_BUFFER;
    }

    uint32_t OpenGLES2Buffer::GetUsage() const
    {
        return (m_Flags & BufferFlags::Static) != 0 ? GL_STATIC_DRAW : GL_DYNAMIC_DRAW;
    }
}
