#pragma once
#include "ZNotifications/NotificationTime.h"

#include <map>
#include <string>

namespace ZNotification
{
    class INotificationCategory;

    using UserInfoMap = std::map<std::string, std::string>;

    // One notification: texts, user info and the times it fires at.
    class INotification
    {
    public:
        virtual ~INotification() = default;

        virtual void SetFirstText(const std::string& text) = 0;
        virtual void SetSecondText(const std::string& text) = 0;
        virtual void SetUserInfo(const std::string& key, const std::string& value) = 0;
        virtual void SetUserInfoMap(const UserInfoMap& userInfo) = 0;
        // Sets the fire time (once) and hands the notification to its manager's
        // scheduled list.
        virtual void Schedule(const NotificationTime& time) = 0;

        // A single NotificationType flag.
        virtual int GetKind() const = 0;
        // May be null.
        virtual INotificationCategory* GetCategory() const = 0;
        virtual const std::string& GetFirstText() const = 0;
        virtual const std::string& GetSecondText() const = 0;
        // An empty text when the key is absent.
        virtual const std::string& GetUserInfo(const std::string& key) const = 0;
        virtual const UserInfoMap& GetUserInfoMap() const = 0;
        virtual bool HasFireTime() const = 0;
        virtual const NotificationTime& GetFireTime() const = 0;
        virtual bool HasSecondTime() const = 0;
        virtual const NotificationTime& GetSecondTime() const = 0;
        // The count stored with the second time.
        virtual int GetCount() const = 0;
        // Takes the notification off its manager's scheduled list.
        virtual void Cancel() = 0;
    };
}
