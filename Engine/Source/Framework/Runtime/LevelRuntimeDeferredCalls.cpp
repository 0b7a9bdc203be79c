#include "Framework/Runtime/LevelRuntime.h"

#include "ZLog/Log.h"

#include <exception>

namespace App
{
    void LevelRuntime::AddDeferredCall(std::function<void()> callback, int32_t key)
    {
        // upper_bound: after every call already queued with this key.
        m_DeferredCalls.insert(m_DeferredCalls.upper_bound(key), {key, std::move(callback)});
    }

    void LevelRuntime::StartDeferredCalls()
    {
        m_FlushingEnabled = true;
        m_CurrentDeferredCall = m_DeferredCalls.end();
        FlushDeferredCalls();
    }

    void LevelRuntime::FlushDeferredCalls()
    {
        if (!m_FlushingEnabled)
            return;
        // The end for a top-level flush; the running call for one started
        // inside a call, which therefore runs only what sorts before it.
        const DeferredCalls::iterator stop = m_CurrentDeferredCall;
        for (;;)
        {
            const DeferredCalls::iterator call = m_DeferredCalls.begin();
            if (call == stop || call == m_DeferredCalls.end())
                break;
            m_CurrentDeferredCall = call;
            try
            {
                if (call->second)
                    call->second();
            }
            catch (...)
            {
                // A call never runs twice, even one that failed.
                m_DeferredCalls.erase(call);
                m_CurrentDeferredCall = stop;
                throw;
            }
            m_DeferredCalls.erase(call);
        }
        m_CurrentDeferredCall = stop;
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
            ZLog::Log::GetInstance()->Write(ZLog::LOG_ERROR, "", std::string("Deferred call failed: ") + e.what());
        }
        catch (...)
        {
            ZLog::Log::GetInstance()->Write(ZLog::LOG_ERROR, "", "Deferred call failed");
        }
    }
}
