#pragma once
#include "Framework/Runtime/MemObject.h"

namespace App
{
    // A reference to a memory object that reads null once the object is gone.
    // The object keeps the list of references to it, so nothing is looked up.
    class MemObjectWeakRef
    {
    public:
        MemObjectWeakRef() = default;
        explicit MemObjectWeakRef(MemObject* target) { Reset(target); }
        MemObjectWeakRef(const MemObjectWeakRef& other) { Reset(other.m_Target); }
        MemObjectWeakRef& operator=(const MemObjectWeakRef& other)
        {
            if (this != &other)
                Reset(other.m_Target);
            return *this;
        }
        ~MemObjectWeakRef() { Reset(nullptr); }

        // Leaves the old target's list and, for a target, joins the new one's.
        void Reset(MemObject* target);
        void Swap(MemObjectWeakRef& other);

        MemObject* Get() const { return m_Target; }
        explicit operator bool() const { return m_Target != nullptr; }

    private:
        MemObject* m_Target = nullptr;
        MemObjectWeakRef* m_Previous = nullptr;
        MemObjectWeakRef* m_Next = nullptr;
    };

    // The same for one class of memory object.
    template <class T>
    class WeakRef
    {
    public:
        WeakRef() = default;
        explicit WeakRef(T* target) { Reset(target); }

        void Reset(T* target)
        {
            m_Object = target;
            m_Ref.Reset(target);
        }
        T* Get() const { return m_Ref.Get() ? m_Object : nullptr; }
        T* operator->() const { return Get(); }
        explicit operator bool() const { return Get() != nullptr; }

    private:
        MemObjectWeakRef m_Ref;
        T* m_Object = nullptr;
    };
}
