#pragma once
#include <cstdint>

namespace ZLog
{
    struct LogEntry;

    // Per-level pass/block modes: 0 has no opinion, 1 passes, anything else
    // blocks. A level's own mode wins over the default mode.
    class LogFilter
    {
    public:
        static const int LevelCount = 4;

        bool Allows(const LogEntry& entry, bool fallback) const;

        int32_t GetDefaultMode() const { return m_DefaultMode; }
        void SetDefaultMode(int32_t mode) { m_DefaultMode = mode; }

        // Levels outside 0 to 3 read as 0 and ignore writes.
        int32_t GetLevelMode(int level) const;
        void SetLevelMode(int level, int32_t mode);

    private:
        int32_t m_DefaultMode = 0;
        int32_t m_LevelModes[LevelCount] = {0, 0, 0, 0};
    };
}
