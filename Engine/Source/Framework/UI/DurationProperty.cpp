/*
 * Reads a seconds value from properties and falls back to the default, without a warning when the
 * key is missing and with one when the value is out of range.
 */
#include "Framework/UI/DurationProperty.h"

#include "Framework/Entities/PropertySet.h"
#include "ZLog/Log.h"

#include <sstream>

namespace App
{
    float ReadDuration(const PropertySet& properties, const std::string& key, float defaultValue, float maxSeconds)
    {
        float seconds = defaultValue;
        if (!properties.TryGetFloat(key, seconds))
            return defaultValue;
        // A NaN fails both tests and is handled like an out-of-range value; with a limit of 10, a
        // given 12 or -1 logs a warning and returns the default.
        if (seconds >= 0.0f && seconds <= maxSeconds)
            return seconds;
        std::ostringstream fallback; // 0.35, not 0.350000
        fallback << defaultValue;
        ZLog::Log::GetInstance()->Write(ZLog::LOG_WARNING, "",
                                        "The " + properties.DescribeOwner() + " " + properties.DescribeGiven(key) +
                                            ", outside 0 to " + std::to_string(static_cast<int>(maxSeconds)) +
                                            " seconds; the default " + fallback.str() + " is used.");
        return defaultValue;
    }
}
