/*
 * Declares a plain holder for an action: the identifier and text are fixed at construction, and
 * the options can be set at any time. The manager creates these and owns them.
 */
#pragma once
#include "ZNotifications/INotificationAction.h"

namespace ZNotification
{
    class BaseNotificationAction : public INotificationAction
    {
    public:
        BaseNotificationAction(const std::string& identifier, const std::string& text);

        void SetOptions(int options) override { m_Options = options; }
        const std::string& GetIdentifier() const override { return m_Identifier; }
        const std::string& GetText() const override { return m_Text; }
        int GetOptions() const override { return m_Options; }

    private:
        std::string m_Identifier;
        std::string m_Text;
        int m_Options = 0;
    };
}
