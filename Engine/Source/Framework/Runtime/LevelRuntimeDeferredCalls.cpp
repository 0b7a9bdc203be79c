#include "Framework/Runtime/LevelRuntime.h"

#include "ZLog/Log.h"
#include "ZUtil/ShownText.h"

#include <exception>

namespace App
{
    void LevelRuntime::AddDeferredCall(std::function<void()> callback, int32_t key)
    {
        // After every call already queued with this key.
        m_DeferredCalls[key].calls.push_back(std::move(callback));
        ++m_DeferredCallCount;
    }

    void LevelRuntime::StartDeferredCalls()
    {
        m_FlushingEnabled = true;
        m_CurrentDeferredCall = DeferredPosition();
        FlushDeferredCalls();
    }

    void LevelRuntime::FlushDeferredCalls()
    {
        if (!m_FlushingEnabled)
            return;
        // Nothing for a top-level flush; the running call for one started
        // inside a call, which therefore runs only what sorts before it.
        const DeferredPosition stop = m_CurrentDeferredCall;
        while (!m_DeferredCalls.empty())
        {
            const DeferredCalls::iterator bucket = m_DeferredCalls.begin();
            // The lowest call is the running one: everything before it has run.
            if (stop.running && bucket->first == stop.key)
                break;
            m_CurrentDeferredCall = DeferredPosition{true, bucket->first};
            // Moved out: the calls it queues may move its key's list.
            const std::function<void()> call = std::move(bucket->second.calls[bucket->second.head]);
            try
            {
                if (call)
                    call();
            }
            catch (...)
            {
                // A call never runs twice, even one that failed.
                PopDeferredCall(bucket);
                m_CurrentDeferredCall = stop;
                throw;
            }
            PopDeferredCall(bucket);
        }
        m_CurrentDeferredCall = stop;
    }

    void LevelRuntime::PopDeferredCall(DeferredCalls::iterator bucket)
    {
        --m_DeferredCallCount;
        if (++bucket->second.head == bucket->second.calls.size())
            m_DeferredCalls.erase(bucket);
    }

    LevelRuntime::CreationScope::CreationScope(LevelRuntime* runtime)
        : m_Runtime(runtime), m_WasEnabled(runtime->m_FlushingEnabled), m_UncaughtOnEntry(std::uncaught_exceptions())
    {
        runtime->m_FlushingEnabled = false;
    }

    LevelRuntime::CreationScope::~CreationScope() noexcept(false)
    {
        m_Runtime->m_FlushingEnabled = m_WasEnabled;
        if (std::uncaught_exceptions() == m_UncaughtOnEntry)
        {
            m_Runtime->FlushDeferredCalls();
            return;
        }
        // Closing because construction failed: the calls queued so far still
        // run, but a second failure cannot leave while the first one does.
        try
        {
            m_Runtime->FlushDeferredCalls();
        }
        catch (const std::exception& e)
        {
            ZLog::Log::GetInstance()->Write(ZLog::LOG_ERROR, "",
                                            "Deferred call failed: " + ZUtil::ShowMessageInLine(e.what()));
        }
        catch (...)
        {
            ZLog::Log::GetInstance()->Write(ZLog::LOG_ERROR, "", "Deferred call failed");
        }
    }
}
