#pragma once
#include <cstdint>
#include <string>

namespace ZLog
{
    // One record per call to the log; copied by value into the pending list.
    struct LogEntry
    {
        LogEntry(int32_t level, std::string tag, std::string message)
            : level(level), tag(std::move(tag)), message(std::move(message))
        {
        }

        int32_t level;
        std::string tag;
        std::string message;
    };
}
