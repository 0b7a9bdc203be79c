/*
 * Ties a toggle to the project's cloud setting: IsOn reads it and the two toggle callbacks write
 * it, each through the level runtime's project runtime.
 */
#include "Framework/UI/Settings/ToggleCloudSyncBehaviour.h"

#include "Framework/Entities/InstanceEntity.h"
#include "Framework/Runtime/LevelRuntime.h"
#include "Framework/Runtime/ProjectRuntime.h"

namespace App
{
    // m_Level is null when the runtime is not a LevelRuntime; IsOn then reports off and both
    // callbacks do nothing.
    ToggleCloudSyncBehaviour::ToggleCloudSyncBehaviour(Runtime* runtime, InstanceEntity* owner,
                                                       SharedBehaviourData* data)
        : BehaviourComponent<InstanceEntity>(runtime, owner, data), m_Level(dynamic_cast<LevelRuntime*>(runtime))
    {
        // Its activation has nothing to do.
    }

    bool ToggleCloudSyncBehaviour::IsOn()
    {
        const ProjectRuntime* project = m_Level ? m_Level->GetProjectRuntime() : nullptr;
        // A missing project counts as off.
        return project && project->IsCloudEnabled();
    }

    void ToggleCloudSyncBehaviour::OnToggledOn()
    {
        if (ProjectRuntime* project = m_Level ? m_Level->GetProjectRuntime() : nullptr)
            project->SetCloudEnabled(true);
    }

    void ToggleCloudSyncBehaviour::OnToggledOff()
    {
        if (ProjectRuntime* project = m_Level ? m_Level->GetProjectRuntime() : nullptr)
            project->SetCloudEnabled(false);
    }
}
