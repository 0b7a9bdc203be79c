#pragma once
#include "ZRenderer/BufferHandle.h"
#include "ZRenderer/IBuffer.h"

namespace ZRenderer
{
    // Forwards every buffer operation to the buffer its handle names (found
    // anew on each call). With no buffer left to forward to, it behaves as an
    // empty buffer that refuses every lock.
    class BufferWrapper : public IBuffer
    {
    public:
        explicit BufferWrapper(BufferHandle handle);
        ~BufferWrapper() override;

        IBuffer* GetImplementation() override { return m_Implementation; }
        uint32_t GetCount() const override;
        bool IsResizable() const override;
        void Resize(uint32_t count) override;
        uint32_t GetCapacity() const override;
        void Reserve(uint32_t count) override;
        void ShrinkToFit() override;
        uint32_t GetAttributeCount() const override;
        const IBufferAttribute* GetAttribute(uint32_t index) const override;
        const IBufferAttribute* FindAttribute(const std::string& name) const override;
        bool IsInterleaved() const override;
        uint32_t GetStride() const override;
        uint32_t GetFlags() const override;
        int32_t GetAccess() const override;
        BufferReadView LockAttributeRead(const IBufferAttribute* attribute) override;
        BufferReadView LockRead() override;
        BufferWriteView LockAttributeWrite(const IBufferAttribute* attribute, int32_t mode) override;
        BufferWriteView LockWrite(int32_t mode) override;
        void Unlock() override;
        uint32_t GetLargestIndex() override;

        const BufferHandle& GetHandle() const { return m_Handle; }

    private:
        BufferHandle m_Handle;
        IBuffer* m_Implementation;
    };
}
