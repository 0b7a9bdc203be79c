/*
 * Factory and constructor of the notification manager with no service: it keeps the application
 * pointer and declares zero supported types.
 */
#include "ZNotifications/DummyNotificationManager.h"

namespace ZNotification
{
    std::unique_ptr<INotificationManager> CreateNotificationManager(ZEngine::Application* application)
    {
        return std::make_unique<DummyNotificationManager>(application);
    }

    DummyNotificationManager::DummyNotificationManager(ZEngine::Application* application)
        : m_Application(application)
    {
        SetSupportedTypes(0);
    }
}
