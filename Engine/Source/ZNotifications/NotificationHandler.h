#pragma once
#include <functional>
#include <memory>

namespace ZNotification
{
    class INotification;

    // Called with each notification dispatched to it.
    using NotificationHandler = std::function<void(const std::shared_ptr<INotification>&)>;
}
