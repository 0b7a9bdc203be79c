/*
 * Connects a toggle button to the project's music switch. The constructor defers Activate to the
 * level, which reads the two sound names and loads their sound sets. IsOn reads the project's
 * switch. Each toggle handler sets the switch, writes the persistent data, then plays the matching
 * sound. Without a level runtime nothing is scheduled, and the project lookups give null, so IsOn
 * reports off and the handlers return at once.
 */
#include "Framework/UI/Settings/ToggleMusicBehaviour.h"

#include "Framework/Entities/InstanceEntity.h"
#include "Framework/Runtime/LevelRuntime.h"
#include "Framework/Runtime/ProjectRuntime.h"
#include "Framework/Settings/PersistentData.h"

namespace App
{
    ToggleMusicBehaviour::ToggleMusicBehaviour(Runtime* runtime, InstanceEntity* owner, SharedBehaviourData* data)
        : BehaviourComponent<InstanceEntity>(runtime, owner, data), m_Level(dynamic_cast<LevelRuntime*>(runtime))
    {
        // The cast gives null for any runtime that is not a LevelRuntime. Then Activate never runs
        // and both sound names stay empty.
        if (m_Level)
            m_Level->AddDeferredCall([this] { Activate(); }, GetIntProperty("activatePriority", 0));
    }

    void ToggleMusicBehaviour::Activate()
    {
        m_OnSound = GetStringProperty("toggleOnSound", "");
        m_OffSound = GetStringProperty("toggleOffSound", "");
        GetOwner()->LoadSoundSet(m_OnSound);
        GetOwner()->LoadSoundSet(m_OffSound);
    }

    bool ToggleMusicBehaviour::IsOn()
    {
        // No level or no project reads as off, so the button shows off instead of failing.
        const ProjectRuntime* project = m_Level ? m_Level->GetProjectRuntime() : nullptr;
        return project && project->IsMusicEnabled();
    }

    void ToggleMusicBehaviour::OnToggledOn()
    {
        ProjectRuntime* project = m_Level ? m_Level->GetProjectRuntime() : nullptr;
        if (!project)
            return;
        project->SetMusicEnabled(true);
        // Commit is reached only after project was found through m_Level, so m_Level is non-null
        // here; Commit itself does not check it.
        Commit();
        Play(m_OnSound);
    }

    void ToggleMusicBehaviour::OnToggledOff()
    {
        ProjectRuntime* project = m_Level ? m_Level->GetProjectRuntime() : nullptr;
        if (!project)
            return;
        project->SetMusicEnabled(false);
        Commit();
        Play(m_OffSound);
    }

    void ToggleMusicBehaviour::Play(const std::string& name)
    {
        // An empty name, the default when the property is absent, plays nothing.
        if (!name.empty())
            GetOwner()->PlaySound(name, 1.0f, 1.0f);
    }

    void ToggleMusicBehaviour::Commit()
    {
        // At once: the switch must survive a crash right after the click.
        if (PersistentData* data = m_Level->GetPersistentData())
            data->Commit(true);
    }
}
