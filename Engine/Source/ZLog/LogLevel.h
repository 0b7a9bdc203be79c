#pragma once
#include <string>

namespace ZLog
{
    // Levels 0 to 3; callers in the engine use WARNING and ERROR.
    enum LogLevel : int
    {
        LOG_DEBUG = 0,
        LOG_INFO = 1,
        LOG_WARNING = 2,
        LOG_ERROR = 3,
    };

    // "DEBUG", "INFO", "WARNING", "ERROR"; an empty string outside 0 to 3.
    const std::string& GetLevelName(int level);
}
