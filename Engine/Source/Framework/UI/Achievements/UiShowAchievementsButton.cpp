/*
 * Opens the achievement list when its button is pressed. With hideOnLogOut set, it also keeps that
 * button enabled only while the service is available or the player is signed in. Button lookup and
 * update registration happen in a deferred Activate.
 */
#include "Framework/UI/Achievements/UiShowAchievementsButton.h"

#include "Framework/Runtime/LevelRuntime.h"
#include "Framework/UI/Achievements/AchievementService.h"
#include "Framework/UI/Buttons/UiButtonBase.h"

namespace App
{
    UiShowAchievementsButton::UiShowAchievementsButton(Runtime* runtime, InstanceEntity* owner, SharedBehaviourData* data)
        : BehaviourComponent(runtime, owner, data)
    {
        if (owner && owner->GetRuntime())
            owner->GetRuntime()->AddDeferredCall([this] { Activate(); }, GetIntProperty("activatePriority", 0));
    }

    void UiShowAchievementsButton::Activate()
    {
        m_Button = GetOwner()->FindComponent<UiButtonBase>();

        m_HideOnLogOut = GetBoolProperty("hideOnLogOut", false);
        GetOwner()->GetRuntime()->AddUpdateListener([this](const ZUtil::TimeStep& step) { Update(step); }, 0, false,
                                                    1);
    }

    void UiShowAchievementsButton::Update(const ZUtil::TimeStep&)
    {
        // Without hideOnLogOut, the button's enabled state is never touched here.
        if (!m_HideOnLogOut || GetOwner()->IsEffectivelyPaused(true))
            return;
        ZAchievement::IAchievementManager* service = AchievementService(*this);
        if (service && m_Button)
            m_Button->SetEnabled(service->IsAvailable() || service->IsSignedIn());
    }

    void UiShowAchievementsButton::OnButtonActivated()
    {
        if (ZAchievement::IAchievementManager* service = AchievementService(*this))
            service->ShowAchievements();
    }
}
