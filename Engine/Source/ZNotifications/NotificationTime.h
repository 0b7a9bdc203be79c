#pragma once
#include <chrono>

namespace ZNotification
{
    // Wall-clock time points of notifications, to the microsecond.
    using NotificationTime = std::chrono::time_point<std::chrono::system_clock, std::chrono::microseconds>;
}
