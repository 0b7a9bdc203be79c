#pragma once
#include "ZNotifications/INotificationCategory.h"

namespace ZNotification
{
    class BaseNotificationManager;

    class BaseNotificationCategory : public INotificationCategory
    {
    public:
        BaseNotificationCategory(BaseNotificationManager* manager, const std::string& identifier);

        // Null actions are ignored: every stored action is looked into later.
        void AddAction(INotificationAction* action, int priority) override;
        void SetOptions(int options) override { m_Options = options; }
        void AddHandler(const NotificationHandler& handler) override;

        const std::string& GetIdentifier() const override { return m_Identifier; }
        int GetActionCount() const override { return static_cast<int>(m_Actions.size()); }
        // Null for an index outside 0 to count - 1.
        INotificationAction* GetAction(int index) const override;
        INotificationAction* FindAction(const std::string& identifier) const override;
        int GetActions(int maxCount, std::vector<INotificationAction*>& actions) const override;

        BaseNotificationManager* GetManager() const { return m_Manager; }
        int GetOptions() const { return m_Options; }
        // From now on AddAction is ignored.
        void Lock() { m_Locked = true; }
        bool IsLocked() const { return m_Locked; }
        // Calls this category's handlers, in the order they were added.
        void CallHandlers(const std::shared_ptr<INotification>& notification) const;

    private:
        BaseNotificationManager* m_Manager;
        std::string m_Identifier;
        std::vector<INotificationAction*> m_Actions;
        std::vector<int> m_Priorities;
        int m_Options = 0;
        bool m_Locked = false;
        std::vector<NotificationHandler> m_Handlers;
    };
}
