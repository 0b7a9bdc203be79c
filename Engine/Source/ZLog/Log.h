#pragma once
#include "ZLog/LogEntry.h"
#include "ZLog/LogLevel.h"
#include "ZLog/StdLogOutput.h"
#include <mutex>
#include <string>
#include <vector>

namespace ZLog
{
    class LogOutput;

    // The process-wide log. Every entry goes at once to every registered
    // output, in registration order, with the log's mutex held.
    class Log
    {
    public:
        // Created on first use (so static initialisers may log) and never
        // destroyed, so it also works during static destruction.
        static Log* GetInstance();

        void Write(int level, const std::string& tag, const std::string& message);
        // Writes out whatever is pending.
        void Flush();

        // Output registration. The log does not own added outputs; an output
        // must be removed before it is destroyed.
        void AddOutput(LogOutput* output);
        void RemoveOutput(LogOutput* output);

        Log(const Log&) = delete;
        Log& operator=(const Log&) = delete;

    private:
        Log();
        void WritePending();

        std::mutex m_Mutex;
        std::vector<LogEntry> m_Pending;
        StdLogOutput m_Console;
        std::vector<LogOutput*> m_Outputs;
    };
}
