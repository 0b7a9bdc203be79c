#pragma once
#include "ZNotifications/NotificationHandler.h"

#include <string>
#include <vector>

namespace ZNotification
{
    class INotificationAction;

    // A kind of notification with its actions and its own handlers.
    class INotificationCategory
    {
    public:
        virtual ~INotificationCategory() = default;

        // Ignored once the manager has registered.
        virtual void AddAction(INotificationAction* action, int priority) = 0;
        virtual void SetOptions(int options) = 0;
        virtual void AddHandler(const NotificationHandler& handler) = 0;

        virtual const std::string& GetIdentifier() const = 0;
        virtual int GetActionCount() const = 0;
        virtual INotificationAction* GetAction(int index) const = 0;
        // The first action with that identifier, else null.
        virtual INotificationAction* FindAction(const std::string& identifier) const = 0;
        // At most maxCount of the actions, in their order, the ones of lowest
        // priority left out (the later of equal ones first); returns how many.
        virtual int GetActions(int maxCount, std::vector<INotificationAction*>& actions) const = 0;
    };
}
