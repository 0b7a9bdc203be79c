/*
 * Keeps a category's actions and their priorities in two parallel vectors, plus its handlers. The
 * manager locks the category at registration, after which no more actions can be added.
 */
#include "ZNotifications/BaseNotificationCategory.h"

#include "ZNotifications/INotificationAction.h"

#include <algorithm>

namespace ZNotification
{
    BaseNotificationCategory::BaseNotificationCategory(BaseNotificationManager* manager, const std::string& identifier)
        : m_Manager(manager)
        , m_Identifier(identifier)
    {
    }

    void BaseNotificationCategory::AddAction(INotificationAction* action, int priority)
    {
        if (m_Locked || !action)
            return;
        // Both vectors grow together, so index i of each describes the same action.
        m_Actions.push_back(action);
        m_Priorities.push_back(priority);
    }

    void BaseNotificationCategory::AddHandler(const NotificationHandler& handler)
    {
        m_Handlers.push_back(handler);
    }

    INotificationAction* BaseNotificationCategory::GetAction(int index) const
    {
        // The index is checked against the count before the cast to size_t.
        if (index < 0 || index >= GetActionCount())
            return nullptr;
        return m_Actions[static_cast<size_t>(index)];
    }

    INotificationAction* BaseNotificationCategory::FindAction(const std::string& identifier) const
    {
        // When several actions share an identifier, the first one added is returned.
        for (INotificationAction* action : m_Actions)
            if (action->GetIdentifier() == identifier)
                return action;
        return nullptr;
    }

    int BaseNotificationCategory::GetActions(int maxCount, std::vector<INotificationAction*>& actions) const
    {
        actions = m_Actions;
        std::vector<int> priorities = m_Priorities;
        // A negative maxCount keeps no actions.
        const size_t limit = static_cast<size_t>(std::max(maxCount, 0));
        while (actions.size() > limit)
        {
            // From the back, moving only to a strictly lower priority: among
            // equal lowest priorities the last one goes first.
            size_t lowest = priorities.size() - 1;
            // With priorities [2,1,3,1] and maxCount 2, index 3 is dropped first, then index 1
            // (priority 1, below the remaining 2 and 3). The actions of priorities 2 and 3 are
            // left, in their original order.
            for (size_t i = lowest; i-- > 0;)
                if (priorities[i] < priorities[lowest])
                    lowest = i;
            actions.erase(actions.begin() + static_cast<std::ptrdiff_t>(lowest));
            priorities.erase(priorities.begin() + static_cast<std::ptrdiff_t>(lowest));
        }
        return static_cast<int>(actions.size());
    }

    void BaseNotificationCategory::CallHandlers(const std::shared_ptr<INotification>& notification) const
    {
        // A copy: a handler may add handlers while it runs.
        const std::vector<NotificationHandler> handlers = m_Handlers;
        for (const NotificationHandler& handler : handlers)
            if (handler)
                handler(notification);
    }
}
