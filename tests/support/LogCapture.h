#pragma once
#include "ZLog/Log.h"
#include "ZLog/LogEntry.h"
#include "ZLog/LogOutput.h"

#include <string>
#include <vector>

namespace FenmoorTest
{
    // Records every log entry written while it exists. Header-only, so the
    // test support library itself needs no log.
    class LogCapture : public ZLog::LogOutput
    {
    public:
        LogCapture() { ZLog::Log::GetInstance()->AddOutput(this); }
        ~LogCapture() override { ZLog::Log::GetInstance()->RemoveOutput(this); }
        LogCapture(const LogCapture&) = delete;
        LogCapture& operator=(const LogCapture&) = delete;

        void Write(const ZLog::LogEntry& entry) override { entries.push_back(entry); }

        // True when some entry's tag or message contains the text.
        bool Contains(const std::string& text) const
        {
            for (const ZLog::LogEntry& entry : entries)
                if (entry.tag.find(text) != std::string::npos || entry.message.find(text) != std::string::npos)
                    return true;
            return false;
        }

        // True when some entry of that level has the text in its message.
        bool Contains(int level, const std::string& text) const
        {
            for (const ZLog::LogEntry& entry : entries)
                if (entry.level == level && entry.message.find(text) != std::string::npos)
                    return true;
            return false;
        }

        // How many entries of that level were written.
        int Count(int level) const
        {
            int count = 0;
            for (const ZLog::LogEntry& entry : entries)
                count += entry.level == level ? 1 : 0;
            return count;
        }

        std::vector<ZLog::LogEntry> entries;
    };
}
