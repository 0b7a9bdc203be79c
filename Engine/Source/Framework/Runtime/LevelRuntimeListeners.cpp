/*
 * Registers update and screen-resize callbacks with two listener lists and dispatches to them.
 * Resize listeners are always added with category mask 1 and never as once-only. Both dispatches
 * set the dispatch mask to 1 before running.
 */
#include "Framework/Runtime/LevelRuntime.h"

namespace App
{
    void LevelRuntime::AddUpdateListener(UpdateCallback callback, int32_t key, bool once, uint32_t categoryMask)
    {
        m_UpdateListeners.Add(std::move(callback), key, once, categoryMask);
    }

    void LevelRuntime::AddScreenResizeListener(ScreenResizeCallback callback, int32_t key)
    {
        m_ScreenResizeListeners.Add(std::move(callback), key, false, 1);
    }

    void LevelRuntime::OnScreenResized(const b2Vec2& size)
    {
        m_ScreenResizeListeners.SetDispatchMask(1);
        m_ScreenResizeListeners.Dispatch(size);
    }

    void LevelRuntime::Update(const ZUtil::TimeStep& step)
    {
        m_UpdateListeners.SetDispatchMask(1);
        m_UpdateListeners.Dispatch(step);
    }
}
