/*
 * Each call looks the buffer up through the handle, preferring the shared owner over the weak
 * reference, and forwards to it. When no buffer is found, counts, sizes, flags and access come
 * back as 0, flag queries as false, attribute lookups as null, locks as empty views, and resizing
 * and unlocking do nothing. The implementation pointer is read once, at construction, from the
 * buffer found then.
 */
#include "ZRenderer/BufferWrapper.h"

namespace ZRenderer
{
    // The handle is moved in, so the wrapper keeps the caller's references without copying them.
    BufferWrapper::BufferWrapper(BufferHandle handle) : m_Handle(std::move(handle))
    {
        IBuffer* buffer = m_Handle.Get();
        // With no buffer at construction, the implementation stays null for the wrapper's whole
        // life.
        m_Implementation = buffer != nullptr ? buffer->GetImplementation() : nullptr;
    }

    BufferWrapper::~BufferWrapper()
    {
        // Drops the weak reference, then the wrapper's share of the owner; if that share was the
        // last, the wrapped buffer is destroyed here.
        m_Handle.weak.reset();
        m_Handle.owner.reset();
    }

    uint32_t BufferWrapper::GetCount() const
    {
        IBuffer* b = m_Handle.Get();
        return b != nullptr ? b->GetCount() : 0;
    }

    bool BufferWrapper::IsResizable() const
    {
        IBuffer* b = m_Handle.Get();
        return b != nullptr && b->IsResizable();
    }

    // Resize, Reserve and ShrinkToFit are dropped silently without a buffer, so only GetCount or
    // GetCapacity shows whether they took effect.
    void BufferWrapper::Resize(uint32_t count)
    {
        if (IBuffer* b = m_Handle.Get())
            b->Resize(count);
    }

    uint32_t BufferWrapper::GetCapacity() const
    {
        IBuffer* b = m_Handle.Get();
        return b != nullptr ? b->GetCapacity() : 0;
    }

    void BufferWrapper::Reserve(uint32_t count)
    {
        if (IBuffer* b = m_Handle.Get())
            b->Reserve(count);
    }

    void BufferWrapper::ShrinkToFit()
    {
        if (IBuffer* b = m_Handle.Get())
            b->ShrinkToFit();
    }

    uint32_t BufferWrapper::GetAttributeCount() const
    {
        IBuffer* b = m_Handle.Get();
        return b != nullptr ? b->GetAttributeCount() : 0;
    }

    const IBufferAttribute* BufferWrapper::GetAttribute(uint32_t index) const
    {
        IBuffer* b = m_Handle.Get();
        return b != nullptr ? b->GetAttribute(index) : nullptr;
    }

    const IBufferAttribute* BufferWrapper::FindAttribute(const std::string& name) const
    {
        IBuffer* b = m_Handle.Get();
        return b != nullptr ? b->FindAttribute(name) : nullptr;
    }

    bool BufferWrapper::IsInterleaved() const
    {
        IBuffer* b = m_Handle.Get();
        return b != nullptr && b->IsInterleaved();
    }

    uint32_t BufferWrapper::GetStride() const
    {
        IBuffer* b = m_Handle.Get();
        return b != nullptr ? b->GetStride() : 0;
    }

    uint32_t BufferWrapper::GetFlags() const
    {
        IBuffer* b = m_Handle.Get();
        return b != nullptr ? b->GetFlags() : 0;
    }

    int32_t BufferWrapper::GetAccess() const
    {
        IBuffer* b = m_Handle.Get();
        // Zero means neither the Read nor the Write bit, so a caller checking access sees a
        // missing buffer as neither readable nor writable.
        return b != nullptr ? b->GetAccess() : 0;
    }

    BufferReadView BufferWrapper::LockAttributeRead(const IBufferAttribute* attribute)
    {
        IBuffer* b = m_Handle.Get();
        return b != nullptr ? b->LockAttributeRead(attribute) : BufferReadView();
    }

    BufferReadView BufferWrapper::LockRead()
    {
        IBuffer* b = m_Handle.Get();
        return b != nullptr ? b->LockRead() : BufferReadView();
    }

    BufferWriteView BufferWrapper::LockAttributeWrite(const IBufferAttribute* attribute, int32_t mode)
    {
        IBuffer* b = m_Handle.Get();
        return b != nullptr ? b->LockAttributeWrite(attribute, mode) : BufferWriteView();
    }

    BufferWriteView BufferWrapper::LockWrite(int32_t mode)
    {
        IBuffer* b = m_Handle.Get();
        return b != nullptr ? b->LockWrite(mode) : BufferWriteView();
    }

    // Once the buffer is gone, an earlier lock on it cannot be released through the wrapper.
    void BufferWrapper::Unlock()
    {
        if (IBuffer* b = m_Handle.Get())
            b->Unlock();
    }

    uint32_t BufferWrapper::GetLargestIndex()
    {
        IBuffer* b = m_Handle.Get();
        return b != nullptr ? b->GetLargestIndex() : 0;
    }
}
