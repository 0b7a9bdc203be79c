/*
 * Applies pause changes, skips rendering while hidden, and relays add and remove notices for the
 * TaskManager.
 */
#include "ZEngine/Task.h"

namespace ZEngine
{
    bool Task::UpdateWithPauseState(const ZUtil::TimeStep& step)
    {
        if (m_Paused && !m_PauseRequested)
            OnResumed();
        if (!m_Paused && m_PauseRequested)
            OnPaused();
        // The request is stored after the callbacks, so OnPaused and OnResumed still see IsPaused
        // give the old state.
        m_Paused = m_PauseRequested;
        return Update(step);
    }

    void Task::RenderIfVisible(ZRenderer::IRenderer* renderer)
    {
        if (!m_Hidden)
            Render(renderer);
    }

    void Task::NotifyAdded()
    {
        m_Paused = false;
        m_PauseRequested = false;
        m_Hidden = false;
        OnAdded();
    }

    void Task::NotifyRemoved() { OnRemoved(); }
}
