#pragma once
#include "ZLog/LogEntry.h"
#include "ZLog/LogFilter.h"
#include <vector>

namespace ZLog
{
    // A sink of log entries. Write is called with the log's mutex held, so an
    // output must never call back into the log.
    class LogOutput
    {
    public:
        virtual ~LogOutput() = default;

        virtual LogFilter& GetFilter() { return m_Filter; }
        virtual void SetFilter(const LogFilter& filter) { m_Filter = filter; }
        virtual void Write(const LogEntry& entry) = 0;
        // Writes every entry that the filter allows (fallback: allow).
        virtual void WriteAll(const std::vector<LogEntry>& entries);

    private:
        LogFilter m_Filter;
    };
}
