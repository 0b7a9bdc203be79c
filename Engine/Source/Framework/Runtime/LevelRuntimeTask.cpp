/*
 * Runs the set level each frame: updates it unless this task is paused, and draws it whenever a
 * level is set.
 */
#include "Framework/Runtime/LevelRuntimeTask.h"

#include "Framework/Runtime/LevelRuntime.h"

namespace App
{
    bool LevelRuntimeTask::Update(const ZUtil::TimeStep& step)
    {
        if (m_Level && !IsPaused())
            m_Level->Update(step);
        return true;
    }

    void LevelRuntimeTask::Render(ZRenderer::IRenderer* renderer)
    {
        if (m_Level)
            m_Level->Render(renderer);
    }
}
