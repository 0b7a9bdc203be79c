#pragma once
#include <string>

namespace ZNotification
{
    // Bit flags; a notification service supports and enables a set of them.
    enum NotificationType
    {
        Local = 1,
        Remote = 2,
        Alert = 4,
        Badge = 8,
        Sound = 16,
    };

    // The names of the set flags joined by "|" in flag order, e.g.
    // "Local|Alert|Sound" for 21; "None" when none is set. Other bits are
    // ignored.
    std::string TypesToString(int types);
}
