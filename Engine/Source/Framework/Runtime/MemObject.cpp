#include "Framework/Runtime/MemObject.h"

#include "Framework/Runtime/MemObjectWeakRef.h"
#include "Framework/Runtime/Runtime.h"
#include "ZLog/Log.h"

#include <exception>

namespace App
{
    MemObject::MemObject(Runtime* runtime) : m_Runtime(runtime), m_SafeToDelete(runtime == nullptr)
    {
        if (runtime)
            runtime->AddMemObject(this);
        else
            ZLog::Log::GetInstance()->Write(ZLog::LOG_WARNING, "", "MemObject created with no runtime, will leak.");
    }

    MemObject::~MemObject()
    {
        // A derived constructor that throws (a reader meeting damaged data)
        // destroys this part while the runtime still lists the object: it
        // leaves the list, or the runtime would delete it a second time.
        const bool abandoned = !m_Deleting && std::uncaught_exceptions() > 0;
        if (!abandoned)
        {
            AssertFlag(m_SafeToDelete, "m_SafeToDelete");
            AssertFlag(m_Deleting, "m_Deleting");
            AssertFlag(!m_Deleted, "!m_Deleted");
        }
        if (abandoned && m_Runtime)
            m_Runtime->RemoveMemObject(this);
        while (m_WeakRefs)
            m_WeakRefs->Reset(nullptr);
        m_Deleted = true;
        m_SafeToDelete = false;
    }

    void MemObject::AssertFlag(bool condition, const char* text)
    {
        if (!condition)
            ZLog::Log::GetInstance()->Write(ZLog::LOG_ERROR, "", std::string("Assertion Failed: ") + text);
    }
}
