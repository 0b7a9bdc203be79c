/*
 * Creates and owns categories and actions, hands out notifications, keeps the scheduled list and
 * dispatches notifications to handlers. Categories and actions can be made only before Register,
 * which locks every category. CreateNotification works only while the manager is enabled. Every
 * method takes one recursive mutex, so a handler run from Dispatch, or a notification's Schedule
 * or Cancel, can call back into the manager on the same thread without deadlock.
 */
#include "ZNotifications/BaseNotificationManager.h"

#include "ZNotifications/BaseNotification.h"
#include "ZNotifications/BaseNotificationAction.h"
#include "ZNotifications/BaseNotificationCategory.h"
#include "ZNotifications/NotificationType.h"

#include <algorithm>

namespace ZNotification
{
    using Lock = std::lock_guard<std::recursive_mutex>;

    BaseNotificationManager::BaseNotificationManager() = default;
    BaseNotificationManager::~BaseNotificationManager() = default;

    void BaseNotificationManager::AddHandler(const NotificationHandler& handler)
    {
        Lock lock(m_Mutex);
        m_Handlers.push_back(handler);
    }

    INotificationCategory* BaseNotificationManager::CreateCategory(const std::string& identifier)
    {
        Lock lock(m_Mutex);
        // Once registered, creation returns null instead of a category.
        if (m_Registered)
            return nullptr;
        // Owned through unique_ptr, so the raw pointers handed out and stored in the map stay
        // valid for the manager's life.
        m_OwnedCategories.push_back(std::make_unique<BaseNotificationCategory>(this, identifier));
        BaseNotificationCategory* category = m_OwnedCategories.back().get();
        // A repeated identifier makes the map point to the newest category; the older one stays
        // owned, but FindCategory no longer finds it.
        m_Categories[identifier] = category;
        return category;
    }

    INotificationCategory* BaseNotificationManager::FindCategory(const std::string& identifier) const
    {
        Lock lock(m_Mutex);
        auto found = m_Categories.find(identifier);
        return found == m_Categories.end() ? nullptr : found->second;
    }

    INotificationAction* BaseNotificationManager::CreateAction(const std::string& identifier, const std::string& text)
    {
        Lock lock(m_Mutex);
        if (m_Registered)
            return nullptr;
        m_Actions.push_back(std::make_unique<BaseNotificationAction>(identifier, text));
        return m_Actions.back().get();
    }

    void BaseNotificationManager::Register(int types)
    {
        Lock lock(m_Mutex);
        m_Registered = true;
        // Only types that are also in the supported set are kept.
        m_EnabledTypes = types & m_SupportedTypes;
        for (auto& category : m_OwnedCategories)
            category->Lock();
    }

    bool BaseNotificationManager::IsEnabled() const
    {
        Lock lock(m_Mutex);
        return m_Enabled;
    }

    int BaseNotificationManager::GetEnabledTypes() const
    {
        Lock lock(m_Mutex);
        // Reads as no types while disabled, whatever was registered.
        return m_Enabled ? m_EnabledTypes : 0;
    }

    std::shared_ptr<INotification> BaseNotificationManager::CreateNotification(INotificationCategory* category)
    {
        Lock lock(m_Mutex);
        if (!m_Enabled)
            return {};
        // make_shared gives the notification the shared owner that its Schedule and Cancel need.
        return std::make_shared<BaseNotification>(this, Local, category);
    }

    void BaseNotificationManager::GetScheduledNotifications(
        std::vector<std::shared_ptr<INotification>>& notifications) const
    {
        Lock lock(m_Mutex);
        // The caller gets a copy of the list, not a view.
        notifications = m_Scheduled;
    }

    void BaseNotificationManager::AddScheduled(const std::shared_ptr<INotification>& notification)
    {
        Lock lock(m_Mutex);
        m_Scheduled.push_back(notification);
    }

    void BaseNotificationManager::RemoveScheduled(const std::shared_ptr<INotification>& notification)
    {
        Lock lock(m_Mutex);
        // Only the first entry for this notification is removed, so one scheduled twice stays
        // listed once.
        auto found = std::find(m_Scheduled.begin(), m_Scheduled.end(), notification);
        if (found != m_Scheduled.end())
            m_Scheduled.erase(found);
    }

    void BaseNotificationManager::Dispatch(const std::shared_ptr<INotification>& notification)
    {
        Lock lock(m_Mutex);
        // A copy: a handler may add handlers while it runs.
        const std::vector<NotificationHandler> handlers = m_Handlers;
        for (const NotificationHandler& handler : handlers)
            if (handler)
                handler(notification);
        // A null notification still reaches the manager's handlers, but no category handlers.
        if (!notification)
            return;
        // Categories made by any manager of this family carry handlers;
        // another implementation of the interface has none to call here.
        if (auto* category = dynamic_cast<BaseNotificationCategory*>(notification->GetCategory()))
            category->CallHandlers(notification);
    }

    void BaseNotificationManager::SetEnabled(bool enabled)
    {
        Lock lock(m_Mutex);
        m_Enabled = enabled;
    }
}
