#pragma once
#include "ZNotifications/NotificationHandler.h"

#include <memory>
#include <string>
#include <vector>

namespace ZEngine { class Application; }
namespace ZUtil { class TimeStep; }

namespace ZNotification
{
    class INotification;
    class INotificationAction;
    class INotificationCategory;

    // Operating-system notifications. Categories and actions are made before
    // Register; from then on none can be made and categories take no actions.
    class INotificationManager
    {
    public:
        virtual ~INotificationManager() = default;

        // NotificationType flags.
        virtual int GetSupportedTypes() const = 0;
        virtual void AddHandler(const NotificationHandler& handler) = 0;
        // Null once registered. The manager owns what it returns.
        virtual INotificationCategory* CreateCategory(const std::string& identifier) = 0;
        virtual INotificationCategory* FindCategory(const std::string& identifier) const = 0;
        virtual INotificationAction* CreateAction(const std::string& identifier, const std::string& text) = 0;
        virtual void Register(int types) = 0;
        virtual bool IsEnabled() const = 0;
        virtual int GetEnabledTypes() const = 0;
        // Empty unless the manager is enabled.
        virtual std::shared_ptr<INotification> CreateNotification(INotificationCategory* category) = 0;
        // Replaces the list's contents with the scheduled notifications.
        virtual void GetScheduledNotifications(std::vector<std::shared_ptr<INotification>>& notifications) const = 0;
        virtual void Update(const ZUtil::TimeStep& step) = 0;
    };

    std::unique_ptr<INotificationManager> CreateNotificationManager(ZEngine::Application* application);
}
