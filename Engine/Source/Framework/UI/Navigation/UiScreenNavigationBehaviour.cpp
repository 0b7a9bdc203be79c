#include "Framework/UI/Navigation/UiScreenNavigationBehaviour.h"

#include "Framework/Entities/InstanceEntity.h"
#include "Framework/Entities/LevelLayoutEntity.h"
#include "Framework/Runtime/LevelRuntime.h"
#include "Framework/UI/UiScreenBehaviour.h"
#include "Framework/UI/UiScreenManager.h"
#include "ZLog/Log.h"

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
        const PropertySet& properties = *GetProperties();
        std::string problem;
        if (!m_Screen)
            problem = properties.Find("screen") ? ", which names no layout" : "";
        // The level's main layout is the backdrop of its screens: shown as a
        // screen, it would hide the top screen and show nothing that
        // answers, with no way back. A main layout that is a screen itself
        // is an ordinary target; this one the button has not.
        else if (m_Screen == level.GetMainLayout() && !m_Screen->FindComponent<UiScreenBehaviour>())
        {
            m_Screen = nullptr;
            problem = ", the level's main layout, which is no screen";
        }
        else
            return;
        ZLog::Log::GetInstance()->Write(ZLog::LOG_WARNING, "",
                                        "The screen button of " + properties.DescribeOwner() + " " +
                                            properties.DescribeGiven("screen") + problem + "; its presses do nothing.");
    }

    void UiScreenNavigationBehaviour::OnButtonActivated()
    {
        if (!m_Manager)
            return;
        if ((m_Reads & ReadsScreen) && !m_Screen)
            return;
        // The user presses again once the running change has finished.
        if (!m_Manager->IsIdle())
            return;
        MakeRequest(*m_Manager);
    }
}
