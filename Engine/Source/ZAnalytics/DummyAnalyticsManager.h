/*
 * Implements every analytics call with an empty body, so events, screens, user properties and
 * timed events are all dropped.
 */
#pragma once
#include "ZAnalytics/IAnalyticsManager.h"

namespace ZAnalytics
{
    // The PC reports nothing.
    class DummyAnalyticsManager : public IAnalyticsManager
    {
    public:
        void LogEvent(int32_t, int32_t) override {}
        void LogScreen(int32_t) override {}
        void SetUserProperty(int32_t, int32_t) override {}
        void StartTimedEvent(int32_t) override {}
        void EndTimedEvent(int32_t) override {}
    };
}
