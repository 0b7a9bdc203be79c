/*
 * Maps levels 0 to 3 to names; both arrays are static, so the references returned stay valid.
 */
#include "ZLog/LogLevel.h"

namespace ZLog
{
    const std::string& GetLevelName(int level)
    {
        static const std::string names[4] = {"DEBUG", "INFO", "WARNING", "ERROR"};
        static const std::string none;
        if (level < LOG_DEBUG || level > LOG_ERROR)
            return none;
        return names[level];
    }
}
