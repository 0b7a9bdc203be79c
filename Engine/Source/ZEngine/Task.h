#pragma once

namespace ZUtil
{
    class TimeStep;
}

namespace ZRenderer
{
    class IRenderer;
}

namespace ZEngine
{
    // A unit of per-frame work managed by the TaskManager, held by shared
    // pointers. Each update the manager tells the task whether a task above
    // it has paused or covered it; a paused task is still updated and is
    // expected to do only what a paused task should.
    class Task
    {
    public:
        Task() = default;
        virtual ~Task() = default;
        Task(const Task&) = delete;
        Task& operator=(const Task&) = delete;

        // Asked after the task's own update: true covers every task below it.
        virtual bool IsOpaque() const = 0;
        // Called at the start of the update after the task joined or left.
        virtual void OnAdded() = 0;
        virtual void OnRemoved() = 0;
        virtual void OnPaused() = 0;
        virtual void OnResumed() = 0;
        // True pauses every task after this one for this update.
        virtual bool Update(const ZUtil::TimeStep& step) = 0;
        virtual void Render(ZRenderer::IRenderer* renderer) = 0;

        bool IsPaused() const { return m_Paused; }
        bool IsHidden() const { return m_Hidden; }
        void SetPauseRequested(bool requested) { m_PauseRequested = requested; }
        void SetHidden(bool hidden) { m_Hidden = hidden; }

        // Moves to the requested pause state (OnPaused or OnResumed on a
        // change), then updates.
        bool UpdateWithPauseState(const ZUtil::TimeStep& step);
        void RenderIfVisible(ZRenderer::IRenderer* renderer);
        // Clears the pause and hidden state, then OnAdded.
        void NotifyAdded();
        void NotifyRemoved();

    private:
        bool m_Paused = false;
        bool m_PauseRequested = false;
        bool m_Hidden = false;
    };
}
