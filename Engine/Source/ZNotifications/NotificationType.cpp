/*
 * Turns a set of notification type flags into text by walking a fixed table of flags in order and
 * appending the name of each one that is set.
 */
#include "ZNotifications/NotificationType.h"

namespace ZNotification
{
    std::string TypesToString(int types)
    {
        static const struct { int flag; const char* name; } names[] = {
            {Local, "Local"}, {Remote, "Remote"}, {Alert, "Alert"}, {Badge, "Badge"}, {Sound, "Sound"},
        };
        std::string text;
        for (const auto& entry : names)
        {
            if ((types & entry.flag) == 0)
                continue;
            // The separator goes only between names, never before the first one.
            if (!text.empty())
                text += '|';
            text += entry.name;
        }
        // E.g. 6 gives "Remote|Alert"; 0, or only unknown bits such as 32, gives "None".
        return text.empty() ? "None" : text;
    }
}
