#pragma once
#include <string>

namespace ZNotification
{
    // A button a notification of some category offers.
    class INotificationAction
    {
    public:
        virtual ~INotificationAction() = default;
        virtual void SetOptions(int options) = 0;
        virtual const std::string& GetIdentifier() const = 0;
        virtual const std::string& GetText() const = 0;
        virtual int GetOptions() const = 0;
    };
}
