#include "Framework/UI/Settings/UiLanguageChangeButton.h"

#include "Framework/Entities/InstanceEntity.h"
#include "Framework/Entities/LevelLayoutEntity.h"
#include "Framework/Entities/LevelStaticEntity.h"
#include "Framework/Runtime/LevelRuntime.h"
#include "Framework/Runtime/ProjectRuntime.h"

namespace App
{
    UiLanguageChangeButton::UiLanguageChangeButton(Runtime* runtime, InstanceEntity* owner, SharedBehaviourData* data)
        : BehaviourComponent<InstanceEntity>(runtime, owner, data), m_Level(dynamic_cast<LevelRuntime*>(runtime))
    {
        if (m_Level)
            m_Level->AddDeferredCall([this] { Activate(); }, GetIntProperty("activatePriority", 0));
    }

    void UiLanguageChangeButton::Activate() { m_Language = GetStringProperty("language", ""); }

    void UiLanguageChangeButton::OnButtonActivated()
    {
        if (!m_Level)
            return;
        ProjectRuntime* project = m_Level->GetProjectRuntime();
        if (!project)
            return;
        project->SetLocaleOverride(m_Language);

        LevelLayoutEntity* mainLayout = m_Level->GetMainLayout();
        if (!mainLayout)
            return; // stored and chosen; nothing to rebuild
        const ProjectRuntime::Colour black(0.0f, 0.0f, 0.0f, 1.0f);
        // The project's entry of this level shares the main layout's id by
        // convention; a level without such an entry is read again from its
        // own file, so the new language shows all the same.
        if (m_Level->FindEntity<LevelStaticEntity>(mainLayout->GetId()))
            project->LoadLevelById(mainLayout->GetId(), false, 0.35f, 0.35f, black);
        else
            project->LoadLevelOfLayout(mainLayout, false, 0.35f, 0.35f, black);
    }
}
