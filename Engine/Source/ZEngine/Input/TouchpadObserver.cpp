/*
 * Ties each touchpad observer's registration to its lifetime: the constructor adds it when a
 * registry is given, the destructor removes it, and PreUpdate does nothing.
 */
#include "ZEngine/Input/TouchpadObserver.h"

#include "ZEngine/Input/TouchpadObserverRegistry.h"

namespace ZEngine
{
    TouchpadObserver::TouchpadObserver(TouchpadObserverRegistry* registry)
        : m_Registry(registry)
    {
        if (m_Registry)
            m_Registry->AddObserver(this);
    }

    TouchpadObserver::~TouchpadObserver()
    {
        if (m_Registry)
            m_Registry->RemoveObserver(this);
    }

    void TouchpadObserver::PreUpdate(const ZUtil::TimeStep&)
    {
    }
}
