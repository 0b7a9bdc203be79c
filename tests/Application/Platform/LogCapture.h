/*
 * Test log output that registers itself with the ZLog singleton while it exists and keeps a copy
 * of each entry written, so tests can check the count, the fields or the text.
 */
#pragma once
#include "ZLog/Log.h"
#include "ZLog/LogOutput.h"

#include <string>
#include <vector>

// Collects every log entry written while it exists.
struct LogCapture : ZLog::LogOutput
{
    LogCapture() { ZLog::Log::GetInstance()->AddOutput(this); }
    ~LogCapture() override { ZLog::Log::GetInstance()->RemoveOutput(this); }
    void Write(const ZLog::LogEntry& entry) override { entries.push_back(entry); }

    // True when the text occurs in the tag or the message of any entry, and false when there are
    // no entries.
    bool AnyContains(const std::string& text) const
    {
        for (const ZLog::LogEntry& entry : entries)
            if (entry.tag.find(text) != std::string::npos || entry.message.find(text) != std::string::npos)
                return true;
        return false;
    }

    std::vector<ZLog::LogEntry> entries;
};
