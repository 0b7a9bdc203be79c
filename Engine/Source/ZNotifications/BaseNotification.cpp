/*
 * Stores a notification's texts, user info and times, and passes itself to its manager to be
 * scheduled or cancelled.
 */
#include "ZNotifications/BaseNotification.h"

#include "ZNotifications/BaseNotificationManager.h"

namespace ZNotification
{
    BaseNotification::BaseNotification(BaseNotificationManager* manager, int kind, INotificationCategory* category)
        : m_Manager(manager)
        , m_Kind(kind)
        , m_Category(category)
    {
    }

    void BaseNotification::SetUserInfoMap(const UserInfoMap& userInfo)
    {
        if (&userInfo != &m_UserInfo)
            m_UserInfo = userInfo;
    }

    // The fire time is set before the manager receives the notification. shared_from_this needs
    // the object to be owned by a shared pointer already, as the one made by the manager's
    // CreateNotification is.
    void BaseNotification::Schedule(const NotificationTime& time)
    {
        SetFireTime(time);
        m_Manager->AddScheduled(shared_from_this());
    }

    const std::string& BaseNotification::GetUserInfo(const std::string& key) const
    {
        // A static empty string, so a missing key still yields a reference that stays valid.
        static const std::string empty;
        auto found = m_UserInfo.find(key);
        return found == m_UserInfo.end() ? empty : found->second;
    }

    void BaseNotification::Cancel()
    {
        m_Manager->RemoveScheduled(shared_from_this());
    }

    void BaseNotification::SetFireTime(const NotificationTime& time)
    {
        if (m_HasFireTime || m_HasSecondTime)
            return;
        m_HasFireTime = true;
        m_FireTime = time;
    }

    void BaseNotification::SetSecondTime(const NotificationTime& time, int count)
    {
        if (m_HasSecondTime)
            return;
        m_HasSecondTime = true;
        m_SecondTime = time;
        m_Count = count;
    }
}
