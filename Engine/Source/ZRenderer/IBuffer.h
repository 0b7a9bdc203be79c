#pragma once
#include "ZRenderer/BufferFlags.h"
#include "ZUtil/Array.h"

#include <cstdint>
#include <string>

namespace ZRenderer
{
    class IBufferAttribute;

    // Views a lock hands out: count elements of elementSize bytes, stride
    // bytes apart. An empty view (null data) means the lock was refused.
    using BufferReadView = ZUtil::Array<const void>;
    using BufferWriteView = ZUtil::Array<void>;

    // A vertex or index buffer: elements with named attributes, read and
    // written through lock and unlock. A lock is a flag, not a count: one
    // Unlock ends every lock. Locking an attribute that is not this buffer's
    // own object (compared by identity), or any lock of a buffer with no
    // elements, gives the empty view and does not lock.
    class IBuffer
    {
    public:
        virtual ~IBuffer() = default;

        // The buffer that really holds the data: a wrapper answers the buffer
        // it wraps, every other buffer itself.
        virtual IBuffer* GetImplementation() = 0;
        virtual uint32_t GetCount() const = 0;
        // False while locked, and always for buffers over caller memory.
        virtual bool IsResizable() const = 0;
        // Only when resizable; new elements are zero.
        virtual void Resize(uint32_t count) = 0;
        virtual uint32_t GetCapacity() const = 0;
        virtual void Reserve(uint32_t count) = 0;
        virtual void ShrinkToFit() = 0;
        virtual uint32_t GetAttributeCount() const = 0;
        // Null when index is out of range.
        virtual const IBufferAttribute* GetAttribute(uint32_t index) const = 0;
        // The first attribute of that name, or null.
        virtual const IBufferAttribute* FindAttribute(const std::string& name) const = 0;
        virtual bool IsInterleaved() const = 0;
        // Bytes per element, 0 when not interleaved.
        virtual uint32_t GetStride() const = 0;
        virtual uint32_t GetFlags() const = 0;
        // BufferAccess bits: 3 for buffers the engine owns, 1 over caller memory.
        virtual int32_t GetAccess() const = 0;
        virtual BufferReadView LockAttributeRead(const IBufferAttribute* attribute) = 0;
        virtual BufferReadView LockRead() = 0;
        // mode is BufferAccess::Write or ReadWrite; no buffer tells them apart.
        virtual BufferWriteView LockAttributeWrite(const IBufferAttribute* attribute, int32_t mode) = 0;
        virtual BufferWriteView LockWrite(int32_t mode) = 0;
        virtual void Unlock() = 0;
        // Copies every attribute that the source has under the same name and
        // type; nothing at all when the source is null or its element count
        // differs. Unlocks this buffer, then the source.
        virtual void CopyFrom(IBuffer* source);
        // For an index buffer (one 8-bit or 16-bit attribute): the largest
        // index it holds, 0 when it holds none. Buffers keep it from their
        // last write, so that checking a draw's indices against its vertices
        // costs nothing per draw; this default reads the indices each time.
        virtual uint32_t GetLargestIndex();

        // Find the attribute by name or index and lock it; the empty view
        // when there is none. (Derived classes re-expose these with
        // `using IBuffer::LockAttributeRead;` and so on.)
        BufferReadView LockAttributeRead(const std::string& name);
        BufferReadView LockAttributeRead(int32_t index);
        BufferWriteView LockAttributeWrite(const std::string& name, int32_t mode);
        BufferWriteView LockAttributeWrite(int32_t index, int32_t mode);
    };
}
