/*
 * Registers itself with the log singleton for its whole lifetime and appends a copy of each
 * written entry to entries, in arrival order.
 */
#pragma once
#include "ZLog/Log.h"
#include "ZLog/LogOutput.h"
#include <vector>

namespace FenmoorTest
{
    // Records every log entry written while it exists.
    class LogCapture : public ZLog::LogOutput
    {
    public:
        LogCapture() { ZLog::Log::GetInstance()->AddOutput(this); }
        ~LogCapture() override { ZLog::Log::GetInstance()->RemoveOutput(this); }

        void Write(const ZLog::LogEntry& entry) override { entries.push_back(entry); }

        std::vector<ZLog::LogEntry> entries;
    };
}
