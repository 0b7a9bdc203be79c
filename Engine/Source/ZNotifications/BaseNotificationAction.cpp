/*
 * Stores an action's identifier and text; options start at 0.
 */
#include "ZNotifications/BaseNotificationAction.h"

namespace ZNotification
{
    BaseNotificationAction::BaseNotificationAction(const std::string& identifier, const std::string& text)
        : m_Identifier(identifier)
        , m_Text(text)
    {
    }
}
