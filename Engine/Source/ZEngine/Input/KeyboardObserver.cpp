/*
 * Ties each keyboard observer's registration to its lifetime, skipping a null registry, which a
 * registry that dies first leaves behind through its ObserverSet.
 */
#include "ZEngine/Input/KeyboardObserver.h"

#include "ZEngine/Input/KeyboardObserverRegistry.h"

namespace ZEngine
{
    KeyboardObserver::KeyboardObserver(KeyboardObserverRegistry* registry)
        : m_Registry(registry)
    {
        if (m_Registry)
            m_Registry->AddObserver(this);
    }

    KeyboardObserver::~KeyboardObserver()
    {
        if (m_Registry)
            m_Registry->RemoveObserver(this);
    }
}
