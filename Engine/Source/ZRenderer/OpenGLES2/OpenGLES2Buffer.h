#pragma once
#include <cstdint>

namespace ZRenderer
{
    class IBufferAttribute;
}

namespace ZRenderer::OpenGLES2
{
    // The GL side of a buffer whose elements live in client memory: a GL
    // buffer object that mirrors them on demand. The client copy is the
    // authoritative one; the GL copy lags until the next Upload.
    class OpenGLES2Buffer
    {
    public:
        virtual ~OpenGLES2Buffer() = default;
        // Where an attribute of element `first` lies in the GL buffer
        // object: the byte offset from its start and the stride.
        virtual void GetAttributePointer(uint32_t first, const IBufferAttribute* attribute, uint32_t& offset,
                                         uint32_t& stride) const = 0;
        // Brings the GL copy up to date when the data or the size changed
        // since the last upload.
        virtual void Upload() = 0;

        uint32_t GetName() const { return m_Name; }
        uint32_t GetFlags() const { return m_Flags; }
        // GL_ARRAY_BUFFER for vertex data (flag 16), else GL_ELEMENT_ARRAY_BUFFER.
        uint32_t GetTarget() const;
        // GL_STATIC_DRAW with flag 1, else GL_DYNAMIC_DRAW.
        uint32_t GetUsage() const;
        uint32_t GetAttributeMask() const { return m_AttributeMask; }
        uint32_t GetUploadedSize() const { return m_UploadedSize; }
        bool IsDataChanged() const { return m_DataChanged; }
        bool IsSizeChanged() const { return m_SizeChanged; }

    protected:
        OpenGLES2Buffer(uint32_t flags, uint32_t attributeCount);

        uint32_t m_Name = 0;
        uint32_t m_Flags;
        uint32_t m_AttributeMask;
        uint32_t m_UploadedSize = 0;
        bool m_DataChanged = false;
        bool m_SizeChanged = false;
    };
}
