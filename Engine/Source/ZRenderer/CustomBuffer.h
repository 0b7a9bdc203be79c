#pragma once
#include "ZRenderer/BufferAttribute.h"
#include "ZRenderer/IBuffer.h"

#include <vector>

namespace ZRenderer
{
    // A read-only buffer over memory its creator owns and keeps alive for the
    // buffer's lifetime: one view per attribute, in attribute order. Every
    // write lock is refused and it never resizes.
    class CustomBuffer : public IBuffer
    {
    public:
        // The count is that of the smallest view, so that no view is read past
        // its end; every lock hands out that many elements. The memory is
        // taken as fixed: an index buffer's largest index is found here.
        CustomBuffer(uint32_t flags, BufferAttributeList attributes, std::vector<BufferReadView> views);

        IBuffer* GetImplementation() override { return this; }
        uint32_t GetCount() const override { return m_Count; }
        bool IsResizable() const override { return false; }
        void Resize(uint32_t) override {}
        uint32_t GetCapacity() const override { return m_Count; }
        void Reserve(uint32_t) override {}
        void ShrinkToFit() override {}
        uint32_t GetAttributeCount() const override { return static_cast<uint32_t>(m_Attributes.size()); }
        const IBufferAttribute* GetAttribute(uint32_t index) const override;
        const IBufferAttribute* FindAttribute(const std::string& name) const override;
        bool IsInterleaved() const override { return false; }
        uint32_t GetStride() const override { return 0; }
        uint32_t GetFlags() const override { return m_Flags; }
        int32_t GetAccess() const override { return BufferAccess::Read; }
        BufferReadView LockAttributeRead(const IBufferAttribute* attribute) override;
        BufferReadView LockRead() override { return BufferReadView(); }
        BufferWriteView LockAttributeWrite(const IBufferAttribute*, int32_t) override { return BufferWriteView(); }
        BufferWriteView LockWrite(int32_t) override { return BufferWriteView(); }
        void Unlock() override { m_Locked = false; }
        uint32_t GetLargestIndex() override { return m_LargestIndex; }

        using IBuffer::LockAttributeRead;
        using IBuffer::LockAttributeWrite;

        bool IsLocked() const { return m_Locked; }

    private:
        // View i cut to the buffer's count.
        BufferReadView View(size_t index) const;

        bool m_Locked = false;
        uint32_t m_Flags;
        BufferAttributeList m_Attributes;
        std::vector<BufferReadView> m_Views;
        uint32_t m_Count;
        uint32_t m_LargestIndex = 0;
    };
}
