/*
 * Marks the object deletable as soon as it is built. On destruction it asserts that flag, marks
 * itself deleting, then leaves its runtime's list.
 */
#include "Framework/Runtime/DeletableMemObject.h"

#include "Framework/Runtime/Runtime.h"

namespace App
{
    DeletableMemObject::DeletableMemObject(Runtime* runtime) : MemObject(runtime), m_DeletableRuntime(runtime)
    {
        SetSafeToDelete();
    }

    DeletableMemObject::~DeletableMemObject()
    {
        AssertFlag(IsSafeToDelete(), "m_SafeToDelete");
        SetDeleting();
        if (m_DeletableRuntime)
            m_DeletableRuntime->RemoveMemObject(this);
    }
}
