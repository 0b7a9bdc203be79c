#pragma once
#include "ZRenderer/BufferAttribute.h"
#include "ZRenderer/IBuffer.h"

#include <cstdint>
#include <vector>

namespace ZRenderer
{
    // An interleaved vertex or index buffer in ordinary memory. Attributes
    // lie in list order without gaps; the stride is the sum of their sizes
    // (an untyped attribute occupies 4 bytes).
    class SimpleBuffer : public IBuffer
    {
    public:
        // count elements, zero-filled.
        SimpleBuffer(uint32_t flags, BufferAttributeList attributes, uint32_t count);

        IBuffer* GetImplementation() override { return this; }
        uint32_t GetCount() const override { return m_Count; }
        bool IsResizable() const override { return !m_Locked; }
        void Resize(uint32_t count) override;
        uint32_t GetCapacity() const override;
        void Reserve(uint32_t count) override;
        void ShrinkToFit() override;
        uint32_t GetAttributeCount() const override { return static_cast<uint32_t>(m_Attributes.size()); }
        const IBufferAttribute* GetAttribute(uint32_t index) const override;
        const IBufferAttribute* FindAttribute(const std::string& name) const override;
        bool IsInterleaved() const override { return true; }
        uint32_t GetStride() const override { return m_Stride; }
        uint32_t GetFlags() const override { return m_Flags; }
        int32_t GetAccess() const override { return BufferAccess::ReadWrite; }
        BufferReadView LockAttributeRead(const IBufferAttribute* attribute) override;
        BufferReadView LockRead() override;
        BufferWriteView LockAttributeWrite(const IBufferAttribute* attribute, int32_t mode) override;
        BufferWriteView LockWrite(int32_t mode) override;
        void Unlock() override
        {
            m_Locked = false;
            m_WriteLocked = false;
        }
        // Found again on the first call after a write or a size change.
        uint32_t GetLargestIndex() override;

        using IBuffer::LockAttributeRead;
        using IBuffer::LockAttributeWrite;

        // Byte offset of attribute i inside an element (i must be valid).
        uint32_t GetAttributeOffset(uint32_t index) const { return m_Offsets[index]; }

    private:
        // The attribute's index when it is this buffer's own object, else -1.
        int32_t OwnIndex(const IBufferAttribute* attribute) const;
        BufferWriteView AttributeView(const IBufferAttribute* attribute);
        BufferWriteView WholeView();

        bool m_Locked = false;
        // A write lock is open: the indices may still change.
        bool m_WriteLocked = false;
        // The largest index needs finding again (set by writes and resizes).
        bool m_LargestIndexStale = false;
        uint32_t m_LargestIndex = 0;
        uint32_t m_Flags;
        BufferAttributeList m_Attributes;
        std::vector<uint8_t> m_Data;
        std::vector<uint32_t> m_Offsets;
        uint32_t m_Count;
        uint32_t m_Stride = 0;
    };
}
