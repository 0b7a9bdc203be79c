/*
 * Keeps a SimpleBuffer's client data and a GL buffer object in step. The overridden size changes
 * set the size flag, and write locks that succeed set the data flag. Upload, which DrawElements
 * calls before binding an index buffer, reallocates the GL store when its byte size changed and
 * then copies the used elements. While the renderer's lifetime token lives, binding goes through
 * the renderer's cached bindings, so its cache matches GL; after the token expires, binding goes
 * straight to GL.
 */
#include "ZRenderer/OpenGLES2/OpenGLES2SimpleBuffer.h"

#include "ZRenderer/IBufferAttribute.h"
#include "ZRenderer/OpenGLES2/Renderer.h"

#include <epoxy/gl.h>

namespace ZRenderer::OpenGLES2
{
    // A null renderer gives an empty weak pointer, which counts as expired, so every bind then
    // goes straight to GL.
    OpenGLES2SimpleBuffer::OpenGLES2SimpleBuffer(Renderer* renderer, uint32_t flags, BufferAttributeList attributes,
                                                 uint32_t count)
        : SimpleBuffer(flags, std::move(attributes), count),
          OpenGLES2Buffer(flags, SimpleBuffer::GetAttributeCount()), m_Renderer(renderer),
          m_RendererLifetime(renderer != nullptr ? renderer->GetLifetime() : std::weak_ptr<const void>())
    {
        glGenBuffers(1, &m_Name);
        // glBufferData acts on whatever is bound to the target, so this buffer must be bound
        // first.
        Bind();
        m_UploadedSize = GetCapacity() * GetStride();
        // The store is sized for the whole capacity, not the count, and has no contents. Until a
        // write lock sets the data flag, Upload copies nothing into it.
        glBufferData(GetTarget(), m_UploadedSize, nullptr, GetUsage());
    }

    OpenGLES2SimpleBuffer::~OpenGLES2SimpleBuffer()
    {
        // Name 0 means there is no GL object to unbind or delete.
        if (m_Name == 0)
            return;
        if (Renderer* renderer = LiveRenderer())
        {
            // The renderer skips a bind when the name matches its cache. If GL hands this name to
            // a new buffer later, a stale cache entry would make that buffer's first bind a no-op.
            if (renderer->GetBoundArrayBuffer() == m_Name)
                renderer->UnbindArrayBuffer();
            if (renderer->GetBoundElementArrayBuffer() == m_Name)
                renderer->UnbindElementArrayBuffer();
        }
        glDeleteBuffers(1, &m_Name);
        m_Name = 0;
    }

    Renderer* OpenGLES2SimpleBuffer::LiveRenderer() const
    {
        // The weak pointer shares the renderer's lifetime token and expires once the renderer is
        // destroyed, even though m_Renderer still holds the old address.
        return m_RendererLifetime.expired() ? nullptr : m_Renderer;
    }

    void OpenGLES2SimpleBuffer::Bind()
    {
        if (Renderer* renderer = LiveRenderer())
        {
            // Going through the renderer keeps its cached array or element binding equal to what
            // GL has bound.
            if (GetTarget() == GL_ARRAY_BUFFER)
                renderer->BindArrayBuffer(m_Name);
            else
                renderer->BindElementArrayBuffer(m_Name);
        }
        else
            glBindBuffer(GetTarget(), m_Name);
    }

    void OpenGLES2SimpleBuffer::Resize(uint32_t count)
    {
        SimpleBuffer::Resize(count);
        // The flag is set even when the capacity did not change; Upload then finds the byte size
        // equal and skips the reallocation.
        m_SizeChanged = true;
    }

    void OpenGLES2SimpleBuffer::Reserve(uint32_t count)
    {
        SimpleBuffer::Reserve(count);
        m_SizeChanged = true;
    }

    void OpenGLES2SimpleBuffer::ShrinkToFit()
    {
        SimpleBuffer::ShrinkToFit();
        m_SizeChanged = true;
    }

    BufferWriteView OpenGLES2SimpleBuffer::LockAttributeWrite(const IBufferAttribute* attribute, int32_t mode)
    {
        BufferWriteView view = SimpleBuffer::LockAttributeWrite(attribute, mode);
        // A failed lock leaves the flag as it was, since nothing was written.
        if (view.IsValid())
            m_DataChanged = true;
        return view;
    }

    BufferWriteView OpenGLES2SimpleBuffer::LockWrite(int32_t mode)
    {
        BufferWriteView view = SimpleBuffer::LockWrite(mode);
        if (view.IsValid())
            m_DataChanged = true;
        return view;
    }

    void OpenGLES2SimpleBuffer::GetAttributePointer(uint32_t first, const IBufferAttribute* attribute,
                                                    uint32_t& offset, uint32_t& stride) const
    {
        // Example: element 10 with a stride of 20 bytes and an attribute offset of 8 gives 10*20+8
        // = 208. A null attribute, or an index outside this buffer's attributes, gives the start
        // of the element.
        stride = GetStride();
        offset = first * stride;
        if (attribute != nullptr && attribute->GetIndex() >= 0 &&
            static_cast<uint32_t>(attribute->GetIndex()) < SimpleBuffer::GetAttributeCount())
            offset += GetAttributeOffset(static_cast<uint32_t>(attribute->GetIndex()));
    }

    void OpenGLES2SimpleBuffer::Upload()
    {
        // With neither flag set there is no bind and no GL call at all.
        if (!m_DataChanged && !m_SizeChanged)
            return;
        Bind();
        if (m_SizeChanged)
        {
            // The size comes from the capacity, not the count, so reserved room needs no
            // reallocation as the count grows. glBufferData with null data discards the old
            // contents, which is why the data flag is then forced.
            const uint32_t size = GetStride() * GetCapacity();
            if (size != m_UploadedSize)
            {
                m_UploadedSize = size;
                glBufferData(GetTarget(), size, nullptr, GetUsage());
                m_DataChanged = true;
            }
        }
        if (m_DataChanged)
        {
            const BufferReadView data = LockRead();
            if (data.IsValid())
                glBufferSubData(GetTarget(), 0, static_cast<GLsizeiptr>(GetCount()) * GetStride(), data.GetData());
            Unlock();
        }
        m_DataChanged = false;
        m_SizeChanged = false;
    }
}
