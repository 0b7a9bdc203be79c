#pragma once
#include "ZNotifications/BaseNotificationManager.h"

namespace ZNotification
{
    // The PC has no notification service: it supports no type and is never
    // enabled, so categories and actions can be set up before registration
    // but no notification is ever created, scheduled or delivered.
    class DummyNotificationManager : public BaseNotificationManager
    {
    public:
        explicit DummyNotificationManager(ZEngine::Application* application);

        void Update(const ZUtil::TimeStep&) override {}

        ZEngine::Application* GetApplication() const { return m_Application; }

    private:
        ZEngine::Application* m_Application;
    };
}
