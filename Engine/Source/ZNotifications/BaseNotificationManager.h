#pragma once
#include "ZNotifications/INotificationManager.h"

#include <map>
#include <mutex>

namespace ZNotification
{
    class BaseNotificationAction;
    class BaseNotificationCategory;

    // The logic shared by every platform's notification manager. A platform
    // manager declares the types it supports and switches the manager on when
    // its service is there; only an enabled manager creates notifications.
    //
    // Every operation but GetSupportedTypes and Update holds a recursive
    // mutex for its whole duration, so a handler may call back into the
    // manager from inside Dispatch.
    class BaseNotificationManager : public INotificationManager
    {
    public:
        BaseNotificationManager();
        ~BaseNotificationManager() override;

        int GetSupportedTypes() const override { return m_SupportedTypes; }
        void AddHandler(const NotificationHandler& handler) override;
        INotificationCategory* CreateCategory(const std::string& identifier) override;
        INotificationCategory* FindCategory(const std::string& identifier) const override;
        INotificationAction* CreateAction(const std::string& identifier, const std::string& text) override;
        void Register(int types) override;
        bool IsEnabled() const override;
        int GetEnabledTypes() const override;
        std::shared_ptr<INotification> CreateNotification(INotificationCategory* category) override;
        void GetScheduledNotifications(std::vector<std::shared_ptr<INotification>>& notifications) const override;
        void Update(const ZUtil::TimeStep&) override {}

        virtual void AddScheduled(const std::shared_ptr<INotification>& notification);
        // Removes the first entry for that notification; the rest keep their order.
        virtual void RemoveScheduled(const std::shared_ptr<INotification>& notification);
        // Calls the manager-wide handlers, then those of the notification's
        // category, each in the order they were added.
        virtual void Dispatch(const std::shared_ptr<INotification>& notification);

    protected:
        void SetSupportedTypes(int types) { m_SupportedTypes = types; }
        void SetEnabled(bool enabled);

    private:
        mutable std::recursive_mutex m_Mutex;
        int m_SupportedTypes = 0;
        std::vector<NotificationHandler> m_Handlers;
        // Every category ever made stays alive with the manager, also one
        // whose identifier was later given to a new category: callers may
        // still hold it.
        std::vector<std::unique_ptr<BaseNotificationCategory>> m_OwnedCategories;
        std::map<std::string, BaseNotificationCategory*> m_Categories;
        std::vector<std::unique_ptr<BaseNotificationAction>> m_Actions;
        bool m_Registered = false;
        bool m_Enabled = false;
        int m_EnabledTypes = 0;
        std::vector<std::shared_ptr<INotification>> m_Scheduled;
    };
}
