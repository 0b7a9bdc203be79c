/*
 * Decides per entry whether an output shows it, trying the level's mode, then the default mode,
 * then the caller's fallback. For example, level mode 0 with default 2 blocks the entry.
 */
#include "ZLog/LogFilter.h"
#include "ZLog/LogEntry.h"

namespace ZLog
{
    namespace
    {
        bool InRange(int level) { return level >= 0 && level < LogFilter::LevelCount; }
    }

    bool LogFilter::Allows(const LogEntry& entry, bool fallback) const
    {
        const int32_t levelMode = GetLevelMode(entry.level);
        if (levelMode != 0)
            return levelMode == 1;
        if (m_DefaultMode != 0)
            return m_DefaultMode == 1;
        return fallback;
    }

    int32_t LogFilter::GetLevelMode(int level) const
    {
        return InRange(level) ? m_LevelModes[level] : 0;
    }

    void LogFilter::SetLevelMode(int level, int32_t mode)
    {
        if (InRange(level))
            m_LevelModes[level] = mode;
    }
}
