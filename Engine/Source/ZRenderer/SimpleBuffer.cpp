/*
 * Stores count elements interleaved in one byte vector of count × stride bytes, each attribute at
 * a fixed offset worked out once in the constructor. Lock calls return views over that memory and
 * set m_Locked, which makes Resize do nothing until Unlock. Write locks and resizes mark the
 * cached largest index stale. GetLargestIndex scans the data again only then, and only for a
 * buffer whose single attribute is an index type; any other buffer reports 0.
 */
#include "ZRenderer/SimpleBuffer.h"

#include "ZRenderer/IndexBounds.h"

namespace ZRenderer
{
    SimpleBuffer::SimpleBuffer(uint32_t flags, BufferAttributeList attributes, uint32_t count)
        : m_Flags(flags), m_Attributes(std::move(attributes)), m_Count(count)
    {
        // Offsets are running sums of footprints: footprints 8, 8 and 4 give offsets 0, 8 and 16
        // and a stride of 20.
        m_Offsets.reserve(m_Attributes.size());
        for (const auto& attribute : m_Attributes)
        {
            m_Offsets.push_back(m_Stride);
            m_Stride += GetAttributeTypeFootprint(attribute->GetType());
        }
        // Casting to size_t before multiplying keeps count × stride from overflowing 32 bits;
        // resize zero-fills the bytes.
        m_Data.resize(static_cast<size_t>(m_Count) * m_Stride);
    }

    void SimpleBuffer::Resize(uint32_t count)
    {
        // A locked buffer ignores the request silently and keeps its count.
        if (!IsResizable())
            return;
        // Growing zero-fills the new elements; shrinking keeps the leading ones.
        m_Data.resize(static_cast<size_t>(count) * m_Stride);
        m_Count = count;
        m_LargestIndexStale = true;
    }

    uint32_t SimpleBuffer::GetCapacity() const
    {
        // A buffer without attributes has elements of no bytes: all fit.
        if (m_Stride == 0)
            return m_Count;
        // Whole elements only: 100 bytes of capacity at stride 20 give 5, and 99 give 4.
        return static_cast<uint32_t>(m_Data.capacity() / m_Stride);
    }

    void SimpleBuffer::Reserve(uint32_t count)
    {
        // Changes capacity only, never the count; with stride 0 nothing is reserved.
        m_Data.reserve(static_cast<size_t>(count) * m_Stride);
    }

    void SimpleBuffer::ShrinkToFit()
    {
        // The range-built copy holds exactly the current bytes and replaces the old storage
        // through swap.
        if (GetCapacity() != m_Count)
            std::vector<uint8_t>(m_Data.begin(), m_Data.end()).swap(m_Data);
    }

    const IBufferAttribute* SimpleBuffer::GetAttribute(uint32_t index) const
    {
        return index < m_Attributes.size() ? m_Attributes[index].get() : nullptr;
    }

    const IBufferAttribute* SimpleBuffer::FindAttribute(const std::string& name) const
    {
        for (const auto& attribute : m_Attributes)
            if (attribute->GetName() == name)
                return attribute.get();
        return nullptr;
    }

    int32_t SimpleBuffer::OwnIndex(const IBufferAttribute* attribute) const
    {
        if (attribute == nullptr)
            return -1;
        const int32_t index = attribute->GetIndex();
        // The stored object at that index must be this very attribute, so an attribute of another
        // buffer with the same index yields -1.
        if (index < 0 || static_cast<size_t>(index) >= m_Attributes.size() || m_Attributes[index].get() != attribute)
            return -1;
        return index;
    }

    BufferWriteView SimpleBuffer::AttributeView(const IBufferAttribute* attribute)
    {
        const int32_t index = OwnIndex(attribute);
        // A foreign attribute or an empty buffer yields a default view and does not lock the
        // buffer.
        if (index < 0 || m_Count == 0)
            return BufferWriteView();
        m_Locked = true;
        // Element i of the attribute lies at its offset + i × stride, and the view covers the
        // type's size, not its footprint: with offset 8 and stride 20, element 2 starts at byte
        // 48.
        return BufferWriteView(m_Data.data() + m_Offsets[index], m_Count, GetAttributeTypeSize(attribute->GetType()),
                               m_Stride);
    }

    BufferWriteView SimpleBuffer::WholeView()
    {
        if (m_Count == 0)
            return BufferWriteView();
        m_Locked = true;
        return BufferWriteView(m_Data.data(), m_Count, m_Stride, m_Stride);
    }

    BufferReadView SimpleBuffer::LockAttributeRead(const IBufferAttribute* attribute)
    {
        // Read locks share these views and m_Locked but leave the cached largest index alone.
        return AttributeView(attribute);
    }

    BufferReadView SimpleBuffer::LockRead() { return WholeView(); }

    BufferWriteView SimpleBuffer::LockAttributeWrite(const IBufferAttribute* attribute, int32_t)
    {
        // The mode is not used; only a valid view opens the write lock.
        BufferWriteView view = AttributeView(attribute);
        if (view.IsValid())
            m_WriteLocked = m_LargestIndexStale = true;
        return view;
    }

    BufferWriteView SimpleBuffer::LockWrite(int32_t)
    {
        BufferWriteView view = WholeView();
        if (view.IsValid())
            m_WriteLocked = m_LargestIndexStale = true;
        return view;
    }

    uint32_t SimpleBuffer::GetLargestIndex()
    {
        if (!m_LargestIndexStale)
            return m_LargestIndex;
        // Buffers that are not a single index attribute, or have no elements, report 0.
        m_LargestIndex = 0;
        if (m_Attributes.size() == 1 && IsIndexType(m_Attributes[0]->GetType()) && m_Count != 0)
        {
            const int32_t type = m_Attributes[0]->GetType();
            m_LargestIndex = FindLargestIndex(
                BufferReadView(m_Data.data(), m_Count, GetAttributeTypeSize(type), m_Stride), type);
        }
        // Under an open write lock the writer may still change them.
        m_LargestIndexStale = m_WriteLocked;
        // Later calls return this cached value without a scan until a write lock or resize marks
        // it stale again.
        return m_LargestIndex;
    }
}
