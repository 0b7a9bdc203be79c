/*
 * Default bodies of IBuffer's non-pure members, built only on its pure lookup, lock and Unlock
 * methods. The name and index overloads find the attribute and forward to the virtual lock, or
 * give the empty view. CopyFrom and GetLargestIndex lock attributes, read the views, then call
 * Unlock, which ends every lock the buffer holds.
 */
#include "ZRenderer/IBuffer.h"

#include "ZRenderer/IBufferAttribute.h"
#include "ZRenderer/IndexBounds.h"

namespace ZRenderer
{
    void IBuffer::CopyFrom(IBuffer* source)
    {
        // A count mismatch returns before any lock, so neither buffer is unlocked here.
        if (source == nullptr || source->GetCount() != GetCount())
            return;
        const uint32_t attributes = GetAttributeCount();
        for (uint32_t i = 0; i < attributes; ++i)
        {
            const IBufferAttribute* mine = GetAttribute(i);
            if (mine == nullptr)
                continue;
            // The source's own attribute object is looked up by name, since the source refuses a
            // lock on an attribute that is not its own object.
            const IBufferAttribute* theirs = source->FindAttribute(mine->GetName());
            if (theirs == nullptr || theirs->GetType() != mine->GetType())
                continue;
            const BufferReadView from = source->LockAttributeRead(theirs);
            const BufferWriteView to = LockAttributeWrite(mine, BufferAccess::ReadWrite);
            // A refused lock on either side skips only this attribute.
            if (from.IsValid() && to.IsValid())
                ZUtil::CopyArray(to, from);
        }
        // One Unlock per buffer ends every lock taken in the loop, and runs even when none was
        // taken.
        Unlock();
        source->Unlock();
    }

    uint32_t IBuffer::GetLargestIndex()
    {
        // Exactly one attribute, of an index type, or the answer is 0.
        const IBufferAttribute* attribute = GetAttributeCount() == 1 ? GetAttribute(0) : nullptr;
        if (attribute == nullptr || !IsIndexType(attribute->GetType()))
            return 0;
        const uint32_t largest = FindLargestIndex(LockAttributeRead(attribute), attribute->GetType());
        Unlock();
        return largest;
    }

    BufferReadView IBuffer::LockAttributeRead(const std::string& name)
    {
        const IBufferAttribute* attribute = FindAttribute(name);
        return attribute != nullptr ? LockAttributeRead(attribute) : BufferReadView();
    }

    BufferReadView IBuffer::LockAttributeRead(int32_t index)
    {
        const IBufferAttribute* attribute = index >= 0 ? GetAttribute(static_cast<uint32_t>(index)) : nullptr;
        return attribute != nullptr ? LockAttributeRead(attribute) : BufferReadView();
    }

    BufferWriteView IBuffer::LockAttributeWrite(const std::string& name, int32_t mode)
    {
        const IBufferAttribute* attribute = FindAttribute(name);
        return attribute != nullptr ? LockAttributeWrite(attribute, mode) : BufferWriteView();
    }

    BufferWriteView IBuffer::LockAttributeWrite(int32_t index, int32_t mode)
    {
        const IBufferAttribute* attribute = index >= 0 ? GetAttribute(static_cast<uint32_t>(index)) : nullptr;
        return attribute != nullptr ? LockAttributeWrite(attribute, mode) : BufferWriteView();
    }
}
