/*
 * Switches to another level when the button completes a press. Activate is scheduled on the level
 * runtime at "activatePriority" and reads the target id, the instant flag, both fade times
 * (through ReadDuration with a limit of MaxFadeSeconds) and the fade colour, which defaults to (0,
 * 0, 0, 1). A press checks the target three ways (set, found in the level, accepted by the
 * project), and only then freezes the layout and hands the switch to the project.
 */
#include "Framework/UI/Actions/UiLoadLevelBehaviour.h"

#include "Framework/Entities/InstanceEntity.h"
#include "Framework/Entities/LevelLayerEntity.h"
#include "Framework/Entities/LevelLayoutEntity.h"
#include "Framework/Entities/LevelStaticEntity.h"
#include "Framework/Runtime/LevelRuntime.h"
#include "Framework/Runtime/ProjectRuntime.h"
#include "Framework/UI/DurationProperty.h"
#include "ZLog/Log.h"

namespace App
{
    UiLoadLevelBehaviour::UiLoadLevelBehaviour(Runtime* runtime, InstanceEntity* owner, SharedBehaviourData* data)
        : BehaviourComponent<InstanceEntity>(runtime, owner, data), m_Level(dynamic_cast<LevelRuntime*>(runtime))
    {
        // Without a LevelRuntime nothing is scheduled and m_Level stays null, so every press
        // returns at the first check.
        if (m_Level)
            m_Level->AddDeferredCall([this] { Activate(); }, GetIntProperty("activatePriority", 0));
    }

    void UiLoadLevelBehaviour::Activate()
    {
        m_LevelId = GetEntityIdProperty("level");
        m_Instant = GetBoolProperty("instant", false);
        m_FadeOutTime = ReadDuration(*GetProperties(), "fadeOutTime", 0.35f, MaxFadeSeconds);
        m_FadeInTime = ReadDuration(*GetProperties(), "fadeInTime", 0.35f, MaxFadeSeconds);
        m_FadeColour = GetProperties()->GetColour<float>("fadeColour", ZUtil::Colour<float>(0.0f, 0.0f, 0.0f, 1.0f));
    }

    void UiLoadLevelBehaviour::OnButtonActivated()
    {
        ProjectRuntime* project = m_Level ? m_Level->GetProjectRuntime() : nullptr;
        if (m_LevelId.IsNull() || !project)
            return;
        // Checked before the layout is frozen: a screen paused for a level
        // that never comes would never answer again.
        LevelStaticEntity* level = m_Level->FindEntity<LevelStaticEntity>(m_LevelId);
        if (!level)
        {
            ZLog::Log::GetInstance()->Write(ZLog::LOG_ERROR, "UiLoadLevelBehaviour",
                                            "The button's \"level\" (" + std::to_string(m_LevelId.GetValue()) +
                                                ") names no level of the project.");
            return;
        }
        // An empty string from CheckLevel means the level can be loaded; any other text is the
        // reason, which is logged.
        if (const std::string problem = project->CheckLevel(*level); !problem.empty())
        {
            ZLog::Log::GetInstance()->Write(ZLog::LOG_ERROR, "UiLoadLevelBehaviour", problem);
            return;
        }
        // A button on no layer or layout still starts the switch, only without freezing anything.
        if (LevelLayerEntity* layer = GetOwner()->GetLayer())
            if (LevelLayoutEntity* layout = layer->GetLayout())
                layout->SetPaused(true);
        project->LoadLevelById(m_LevelId, m_Instant, m_FadeOutTime, m_FadeInTime, m_FadeColour);
    }
}
