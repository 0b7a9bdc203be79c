/*
 * Ties each joystick observer's registration to its lifetime, skipping a null registry, which a
 * registry that dies first leaves behind through its ObserverSet.
 */
#include "ZEngine/Input/JoystickObserver.h"

#include "ZEngine/Input/JoystickObserverRegistry.h"

namespace ZEngine
{
    JoystickObserver::JoystickObserver(JoystickObserverRegistry* registry)
        : m_Registry(registry)
    {
        if (m_Registry)
            m_Registry->AddObserver(this);
    }

    JoystickObserver::~JoystickObserver()
    {
        if (m_Registry)
            m_Registry->RemoveObserver(this);
    }
}
