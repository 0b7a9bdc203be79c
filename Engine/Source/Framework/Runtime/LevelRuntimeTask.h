#pragma once
#include "ZEngine/Task.h"

namespace App
{
    class LevelRuntime;

    // The task that runs the current level each frame, after the fade task.
    // It covers the tasks below it and never pauses them.
    class LevelRuntimeTask : public ZEngine::Task
    {
    public:
        void SetLevel(LevelRuntime* level) { m_Level = level; }
        LevelRuntime* GetLevel() const { return m_Level; }

        bool IsOpaque() const override { return true; }
        void OnAdded() override {}
        void OnRemoved() override {}
        void OnPaused() override {}
        void OnResumed() override {}
        // The level's update, unless a task above paused this one.
        bool Update(const ZUtil::TimeStep& step) override;
        void Render(ZRenderer::IRenderer* renderer) override;

    private:
        LevelRuntime* m_Level = nullptr;
    };
}
