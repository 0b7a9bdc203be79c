/*
 * Declares the manager's own notification: setters and getters over plain fields, with Schedule
 * and Cancel forwarding the object to the manager through shared_from_this. The fire time and the
 * second time can each be set only once. The has-flags tell whether a time was set, since the time
 * fields start value-initialised.
 */
#pragma once
#include "ZNotifications/INotification.h"

#include <memory>

namespace ZNotification
{
    class BaseNotificationManager;

    // Always held by a shared pointer: scheduling hands one to the manager.
    class BaseNotification : public INotification, public std::enable_shared_from_this<BaseNotification>
    {
    public:
        BaseNotification(BaseNotificationManager* manager, int kind, INotificationCategory* category);

        void SetFirstText(const std::string& text) override { m_FirstText = text; }
        void SetSecondText(const std::string& text) override { m_SecondText = text; }
        void SetUserInfo(const std::string& key, const std::string& value) override { m_UserInfo[key] = value; }
        void SetUserInfoMap(const UserInfoMap& userInfo) override;
        void Schedule(const NotificationTime& time) override;

        int GetKind() const override { return m_Kind; }
        INotificationCategory* GetCategory() const override { return m_Category; }
        const std::string& GetFirstText() const override { return m_FirstText; }
        const std::string& GetSecondText() const override { return m_SecondText; }
        const std::string& GetUserInfo(const std::string& key) const override;
        const UserInfoMap& GetUserInfoMap() const override { return m_UserInfo; }
        bool HasFireTime() const override { return m_HasFireTime; }
        const NotificationTime& GetFireTime() const override { return m_FireTime; }
        bool HasSecondTime() const override { return m_HasSecondTime; }
        const NotificationTime& GetSecondTime() const override { return m_SecondTime; }
        int GetCount() const override { return m_Count; }
        void Cancel() override;

        // A notification fires once: ignored when a fire time or a second
        // time is already set.
        void SetFireTime(const NotificationTime& time);
        // Ignored when a second time is already set.
        void SetSecondTime(const NotificationTime& time, int count);

    private:
        // Not owned. Schedule and Cancel call through it, so it must be valid whenever they run.
        BaseNotificationManager* m_Manager;
        int m_Kind;
        INotificationCategory* m_Category;
        std::string m_FirstText;
        std::string m_SecondText;
        // Filled key by key through SetUserInfo or replaced whole through SetUserInfoMap;
        // GetUserInfo gives an empty string for a missing key.
        UserInfoMap m_UserInfo;
        bool m_HasFireTime = false;
        NotificationTime m_FireTime{};
        bool m_HasSecondTime = false;
        NotificationTime m_SecondTime{};
        // Set only together with the second time.
        int m_Count = 0;
    };
}
