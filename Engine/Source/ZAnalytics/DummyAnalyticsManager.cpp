/*
 * The factory builds the analytics manager that discards every call.
 */
#include "ZAnalytics/DummyAnalyticsManager.h"

namespace ZAnalytics
{
    std::unique_ptr<IAnalyticsManager> CreateAnalyticsManager(ZEngine::Application* /*application*/)
    {
        return std::make_unique<DummyAnalyticsManager>();
    }
}
