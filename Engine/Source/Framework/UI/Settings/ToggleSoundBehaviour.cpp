/*
 * Connects a toggle button to the project's sound-effects switch. The constructor defers Activate
 * to the level, which reads the on and off sound names and loads their sound sets. IsOn reads the
 * project's switch. The two toggle handlers change it and write the persistent data at once. The
 * handlers order play and change oppositely, so each click plays while sound is still on: before
 * disabling, after enabling.
 */
#include "Framework/UI/Settings/ToggleSoundBehaviour.h"

#include "Framework/Entities/InstanceEntity.h"
#include "Framework/Runtime/LevelRuntime.h"
#include "Framework/Runtime/ProjectRuntime.h"
#include "Framework/Settings/PersistentData.h"

namespace App
{
    ToggleSoundBehaviour::ToggleSoundBehaviour(Runtime* runtime, InstanceEntity* owner, SharedBehaviourData* data)
        : BehaviourComponent<InstanceEntity>(runtime, owner, data), m_Level(dynamic_cast<LevelRuntime*>(runtime))
    {
        // Only a LevelRuntime gives a non-null m_Level. Otherwise Activate never runs, the sound
        // names stay empty and Play does nothing.
        if (m_Level)
            m_Level->AddDeferredCall([this] { Activate(); }, GetIntProperty("activatePriority", 0));
    }

    void ToggleSoundBehaviour::Activate()
    {
        m_OnSound = GetStringProperty("toggleOnSound", "");
        m_OffSound = GetStringProperty("toggleOffSound", "");
        GetOwner()->LoadSoundSet(m_OnSound);
        GetOwner()->LoadSoundSet(m_OffSound);
    }

    bool ToggleSoundBehaviour::IsOn()
    {
        const ProjectRuntime* project = m_Level ? m_Level->GetProjectRuntime() : nullptr;
        return project && project->IsSoundEnabled();
    }

    void ToggleSoundBehaviour::OnToggledOn()
    {
        ProjectRuntime* project = m_Level ? m_Level->GetProjectRuntime() : nullptr;
        if (!project)
            return;
        project->SetSoundEnabled(true);
        // Commit dereferences m_Level unchecked; that holds here because project was obtained
        // through it.
        Commit();
        // Heard only now that sound is back.
        Play(m_OnSound);
    }

    void ToggleSoundBehaviour::OnToggledOff()
    {
        ProjectRuntime* project = m_Level ? m_Level->GetProjectRuntime() : nullptr;
        if (!project)
            return;
        // The last sound before the silence.
        Play(m_OffSound);
        project->SetSoundEnabled(false);
        Commit();
    }

    void ToggleSoundBehaviour::Play(const std::string& name)
    {
        // Empty names, the default for absent properties, are skipped.
        if (!name.empty())
            GetOwner()->PlaySound(name, 1.0f, 1.0f);
    }

    void ToggleSoundBehaviour::Commit()
    {
        // At once: the switch must survive a crash right after the click.
        if (PersistentData* data = m_Level->GetPersistentData())
            data->Commit(true);
    }
}
