/*
 * Builds an empty level runtime and takes it apart, and passes the project's settings, inputs and
 * sound sets through to the level's objects. Every getter asks the project runtime it was given
 * and falls back to a default-constructed PlatformFlags or to null when there is none, so a level
 * can run without a project. Teardown first empties the deferred-call queue and turns flushing
 * off, and only then deletes the memory objects, so that no deferred call runs while they are
 * being deleted.
 */
#include "Framework/Runtime/LevelRuntime.h"

#include "Framework/Runtime/ProjectRuntime.h"

namespace App
{
    // Registers with the application as a state-change listener, and seeds the level's random
    // generator through ChooseSeed when the level is made.
    LevelRuntime::LevelRuntime(ZEngine::Application* application, ProjectRuntime* projectRuntime)
        : Runtime(application, projectRuntime),
          ZEngine::ApplicationStateChangeListener(application, 0),
          m_ProjectRuntime(projectRuntime), m_Random(ChooseSeed())
    {
    }

    LevelRuntime::~LevelRuntime()
    {
        // Nothing calls back into the level once its objects start dying.
        m_DeferredCalls.clear();
        // The count is reset with the queue, so GetDeferredCallCount reports 0 from here on.
        m_DeferredCallCount = 0;
        // No flush now believes that a call is running, so none stops early at a stale key.
        m_CurrentDeferredCall = DeferredPosition();
        // With flushing off, a FlushDeferredCalls reached from a dying object's destructor runs
        // nothing.
        m_FlushingEnabled = false;
        m_ComponentCache.clear();
        m_AnimationSets.clear();
        // Deleted here, while the level runtime is still whole, so that the
        // objects' destructors may still ask it for what they need.
        DeleteMemObjects();
    }

    PlatformFlags LevelRuntime::GetPlatformFlags() const
    {
        // Without a project the flags are default-constructed.
        return m_ProjectRuntime ? m_ProjectRuntime->GetPlatformFlags() : PlatformFlags();
    }

    PersistentData* LevelRuntime::GetPersistentData() const
    {
        return m_ProjectRuntime ? m_ProjectRuntime->GetPersistentData() : nullptr;
    }

    BufferedJoystickInput* LevelRuntime::GetJoystickInput() const
    {
        return m_ProjectRuntime ? m_ProjectRuntime->GetJoystickInput() : nullptr;
    }

    BufferedKeyboardInput* LevelRuntime::GetKeyboardInput() const
    {
        return m_ProjectRuntime ? m_ProjectRuntime->GetKeyboardInput() : nullptr;
    }

    BufferedPointerInput* LevelRuntime::GetPointerInput() const
    {
        return m_ProjectRuntime ? m_ProjectRuntime->GetPointerInput() : nullptr;
    }

    BufferedTouchpadInput* LevelRuntime::GetTouchpadInput() const
    {
        return m_ProjectRuntime ? m_ProjectRuntime->GetTouchpadInput() : nullptr;
    }

    SoundSetCache* LevelRuntime::GetSoundSetCache() const
    {
        return m_ProjectRuntime ? m_ProjectRuntime->GetSoundSetCache() : nullptr;
    }
}
