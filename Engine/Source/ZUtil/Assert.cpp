/*
 * Logs failed assertions through the shared log instance and returns in both cases, so callers go
 * on running.
 */
#include "ZUtil/Assert.h"
#include "ZLog/Log.h"

namespace ZUtil
{
    namespace
    {
        const char* const AssertTag = "Assertion Failed: ";
    }

    void Assert(bool condition, const char* expression)
    {
        if (condition)
            return;
        // A null expression is logged as an empty message.
        ZLog::Log::GetInstance()->Write(ZLog::LOG_ERROR, AssertTag, expression != nullptr ? expression : "");
    }

    void AssertMessage(bool condition, const char* expression, const std::string& message)
    {
        if (condition)
            return;
        Assert(false, expression);
        ZLog::Log::GetInstance()->Write(ZLog::LOG_ERROR, std::string(), message);
    }
}
