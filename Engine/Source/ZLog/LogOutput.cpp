/*
 * Filters a batch entry by entry and passes each allowed one to Write, in order.
 */
#include "ZLog/LogOutput.h"

namespace ZLog
{
    void LogOutput::WriteAll(const std::vector<LogEntry>& entries)
    {
        for (const LogEntry& entry : entries)
        {
            if (GetFilter().Allows(entry, true))
                Write(entry);
        }
    }
}
