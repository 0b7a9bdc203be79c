/*
 * Declares the analytics interface the game reports through and the factory that supplies its
 * implementation; every call takes plain integer ids and values and returns nothing the caller
 * could check.
 */
#pragma once
#include <cstdint>
#include <memory>

namespace ZEngine { class Application; }

namespace ZAnalytics
{
    // Usage reporting to an analytics service.
    class IAnalyticsManager
    {
    public:
        virtual ~IAnalyticsManager() = default;
        virtual void LogEvent(int32_t eventId, int32_t value) = 0;
        virtual void LogScreen(int32_t screenId) = 0;
        virtual void SetUserProperty(int32_t propertyId, int32_t value) = 0;
        virtual void StartTimedEvent(int32_t eventId) = 0;
        virtual void EndTimedEvent(int32_t eventId) = 0;
    };

    // The application is not used.
    std::unique_ptr<IAnalyticsManager> CreateAnalyticsManager(ZEngine::Application* application);
}
