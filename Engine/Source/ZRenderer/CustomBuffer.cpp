/*
 * Builds a read-only buffer over caller-made views. The constructor fixes the element count and,
 * for a lone index attribute, the largest index. A read lock hands out the view of the attribute
 * at its own index, trimmed to that count, and marks the buffer locked until Unlock.
 */
#include "ZRenderer/CustomBuffer.h"

#include "ZRenderer/IndexBounds.h"

#include <algorithm>

namespace ZRenderer
{
    CustomBuffer::CustomBuffer(uint32_t flags, BufferAttributeList attributes, std::vector<BufferReadView> views)
        : m_Flags(flags), m_Attributes(std::move(attributes)), m_Views(std::move(views)),
          m_Count(0)
    {
        // E.g. views of 10, 8 and 12 elements give a count of 8; with no views the count stays 0
        // and every read lock is refused.
        if (!m_Views.empty())
        {
            m_Count = m_Views.front().GetCount();
            for (const BufferReadView& view : m_Views)
                m_Count = std::min(m_Count, view.GetCount());
        }
        // Only a buffer with exactly one attribute of an index type gets a largest index; any
        // other buffer reports 0.
        if (m_Attributes.size() == 1 && !m_Views.empty() && IsIndexType(m_Attributes[0]->GetType()))
            m_LargestIndex = FindLargestIndex(View(0), m_Attributes[0]->GetType());
    }

    BufferReadView CustomBuffer::View(size_t index) const
    {
        const BufferReadView& view = m_Views[index];
        // Data, element size and stride come from the stored view; only the count is cut.
        return BufferReadView(view.GetData(), m_Count, view.GetElementSize(), view.GetStride());
    }

    const IBufferAttribute* CustomBuffer::GetAttribute(uint32_t index) const
    {
        return index < m_Attributes.size() ? m_Attributes[index].get() : nullptr;
    }

    const IBufferAttribute* CustomBuffer::FindAttribute(const std::string& name) const
    {
        for (const auto& attribute : m_Attributes)
            if (attribute->GetName() == name)
                return attribute.get();
        return nullptr;
    }

    BufferReadView CustomBuffer::LockAttributeRead(const IBufferAttribute* attribute)
    {
        if (attribute == nullptr || m_Count == 0)
            return BufferReadView();
        const int32_t index = attribute->GetIndex();
        // The attribute must be this buffer's own object at its index, so one from another buffer
        // with the same index is refused, as is an attribute without a matching view.
        if (index < 0 || static_cast<size_t>(index) >= m_Attributes.size() ||
            m_Attributes[index].get() != attribute || static_cast<size_t>(index) >= m_Views.size())
            return BufferReadView();
        // Set only when a view is actually handed out.
        m_Locked = true;
        return View(static_cast<size_t>(index));
    }
}
