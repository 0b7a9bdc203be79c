#include "Framework/UI/Navigation/UiScreenNavigationBehaviour.h"

#include "Framework/Entities/InstanceEntity.h"
#include "Framework/Entities/LevelLayoutEntity.h"
#include "Framework/Runtime/LevelRuntime.h"
#include "Framework/UI/UiScreenBehaviour.h"
#include "Framework/UI/UiScreenManager.h"
#include "ZLog/Log.h"
#include "ZUtil/DataPath.h"

namespace App
{
    UiScreenNavigationBehaviour::UiScreenNavigationBehaviour(Runtime* runtime, InstanceEntity* owner,
                                                             SharedBehaviourData* data, int reads)
        : BehaviourComponent(runtime, owner, data), m_Reads(reads)
    {
        if (owner && owner->GetRuntime())
            owner->GetRuntime()->AddDeferredCall([this] { Activate(); }, GetIntProperty("activatePriority", 0));
    }

    void UiScreenNavigationBehaviour::Activate()
    {
        LevelRuntime* level = GetOwner()->GetRuntime();
        m_Manager = level->GetComponent<UiScreenManager>();
        if (m_Reads & ReadsScreen)
        {
            const EntityId id = GetEntityIdProperty("screen");
            m_Screen = id.IsNull() ? nullptr : level->FindEntity<LevelLayoutEntity>(id);
            CheckScreen(*level);
        }
        if (m_Reads & ReadsAnimate)
            m_Animate = GetIntProperty("animate", 1);
        if (m_Reads & ReadsModal)
            m_Modal = GetBoolProperty("modal", false);
    }

    void UiScreenNavigationBehaviour::CheckScreen(const LevelRuntime& level)
    {
        const PropertySet::Value* given = GetProperties()->Find("screen");
        const std::string named = given ? "gives \"screen\" as \"" + ZUtil::ShowDataName(given->text) + "\"" : "";
        std::string problem;
        if (!m_Screen)
            problem = given ? named + ", which names no layout" : "has no \"screen\"";
        // The level's main layout is the backdrop of its screens: shown as a
        // screen, it would hide the top screen and show nothing that
        // answers, with no way back. A main layout that is a screen itself
        // is an ordinary target.
        else if (m_Screen == level.GetMainLayout() && !m_Screen->FindComponent<UiScreenBehaviour>())
        {
            m_ScreenRefused = true;
            problem = named + ", the level's main layout, which is no screen";
        }
        if (!problem.empty())
            ZLog::Log::GetInstance()->Write(ZLog::LOG_WARNING, "",
                                            "The screen button of " + GetProperties()->DescribeOwner() + " " + problem +
                                                "; its presses do nothing.");
    }

    void UiScreenNavigationBehaviour::OnButtonActivated()
    {
        if (!m_Manager)
            return;
        if ((m_Reads & ReadsScreen) && (!m_Screen || m_ScreenRefused))
            return;
        // The user presses again once the running change has finished.
        if (!m_Manager->IsIdle())
            return;
        MakeRequest(*m_Manager);
    }
}
