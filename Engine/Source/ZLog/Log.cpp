/*
 * Keeps the process-wide log. Write and Flush append to and drain a pending list under one mutex,
 * and WritePending hands the whole list to each registered output in turn before clearing it.
 */
#include "ZLog/Log.h"
#include <algorithm>

namespace ZLog
{
    namespace
    {
        // Entries are written out as soon as this many are pending; warnings
        // and errors are written at once whatever the threshold.
        const std::size_t WriteThreshold = 1;
    }

    Log* Log::GetInstance()
    {
        static Log* const instance = new Log();
        return instance;
    }

    Log::Log()
    {
        // The console output is a member, so it is registered from the start and lives as long as
        // the log.
        m_Outputs.push_back(&m_Console);
    }

    void Log::Write(int level, const std::string& tag, const std::string& message)
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Pending.emplace_back(level, tag, message);
        // With a threshold of 1, every entry is written out during its own Write call.
        if (m_Pending.size() >= WriteThreshold || level == LOG_ERROR || level == LOG_WARNING)
            WritePending();
    }

    void Log::Flush()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        WritePending();
    }

    void Log::AddOutput(LogOutput* output)
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (output != nullptr && std::find(m_Outputs.begin(), m_Outputs.end(), output) == m_Outputs.end())
            m_Outputs.push_back(output);
    }

    void Log::RemoveOutput(LogOutput* output)
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Outputs.erase(std::remove(m_Outputs.begin(), m_Outputs.end(), output), m_Outputs.end());
    }

    void Log::WritePending()
    {
        if (m_Pending.empty())
            return;
        for (LogOutput* output : m_Outputs)
            output->WriteAll(m_Pending);
        m_Pending.clear();
    }
}
