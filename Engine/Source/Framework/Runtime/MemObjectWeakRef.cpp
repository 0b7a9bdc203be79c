/*
 * Keeps each target's references in a doubly linked list headed by the target's m_WeakRefs, so
 * joining and leaving take constant time.
 */
#include "Framework/Runtime/MemObjectWeakRef.h"

#include <utility>

namespace App
{
    void MemObjectWeakRef::Reset(MemObject* target)
    {
        if (m_Target)
        {
            // The first reference has no previous one, so the target's head moves to the next.
            if (m_Previous)
                m_Previous->m_Next = m_Next;
            else
                m_Target->m_WeakRefs = m_Next;
            if (m_Next)
                m_Next->m_Previous = m_Previous;
        }
        m_Target = target;
        m_Previous = nullptr;
        m_Next = nullptr;
        if (target)
        {
            m_Next = target->m_WeakRefs;
            if (m_Next)
                m_Next->m_Previous = this;
            target->m_WeakRefs = this;
        }
    }

    void MemObjectWeakRef::Swap(MemObjectWeakRef& other)
    {
        // Saved first, since Reset overwrites m_Target.
        MemObject* mine = m_Target;
        Reset(other.m_Target);
        other.Reset(mine);
    }
}
