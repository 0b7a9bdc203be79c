/*
 * Ties each pointer observer's registration to its lifetime, skipping a null registry, and gives
 * PreUpdate an empty default so observers need only implement PostUpdate.
 */
#include "ZEngine/Input/PointerObserver.h"

#include "ZEngine/Input/PointerObserverRegistry.h"

namespace ZEngine
{
    PointerObserver::PointerObserver(PointerObserverRegistry* registry)
        : m_Registry(registry)
    {
        if (m_Registry)
            m_Registry->AddObserver(this);
    }

    PointerObserver::~PointerObserver()
    {
        if (m_Registry)
            m_Registry->RemoveObserver(this);
    }

    void PointerObserver::PreUpdate(const ZUtil::TimeStep&)
    {
    }
}
