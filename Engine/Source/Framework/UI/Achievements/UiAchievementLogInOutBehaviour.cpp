/*
 * Keeps a sign-in button in step with the achievement service on each update and toggles sign-in
 * when the button is pressed. Setup waits for a deferred call, ordered by the activatePriority
 * property, which registers the update and finds the button and caption. Until then Update does
 * not run and the button pointer is null.
 */
#include "Framework/UI/Achievements/UiAchievementLogInOutBehaviour.h"

#include "Framework/Components/TextComponent.h"
#include "Framework/Runtime/LevelRuntime.h"
#include "Framework/UI/Achievements/AchievementService.h"
#include "Framework/UI/Buttons/UiButtonBase.h"

namespace App
{
    UiAchievementLogInOutBehaviour::UiAchievementLogInOutBehaviour(Runtime* runtime, InstanceEntity* owner,
                                                                   SharedBehaviourData* data)
        : BehaviourComponent(runtime, owner, data)
    {
        if (owner && owner->GetRuntime())
            owner->GetRuntime()->AddDeferredCall([this] { Activate(); }, GetIntProperty("activatePriority", 0));
    }

    void UiAchievementLogInOutBehaviour::Activate()
    {
        GetOwner()->GetRuntime()->AddUpdateListener([this](const ZUtil::TimeStep& step) { Update(step); }, 0, false,
                                                    0xFF);
        m_Button = GetOwner()->FindComponent<UiButtonBase>();
        m_Caption = GetInstanceProperty("caption");
    }

    void UiAchievementLogInOutBehaviour::Update(const ZUtil::TimeStep&)
    {
        InstanceEntity* owner = GetOwner();
        ZAchievement::IAchievementManager* service = AchievementService(*this);
        // While the owner is paused or hidden, or there is no service or button, the last state
        // set stays as it was.
        if (!service || !m_Button || owner->IsEffectivelyPaused(true) || !owner->IsEffectivelyVisible())
            return;
        const bool available = service->IsAvailable();
        m_Button->SetEnabled(available);
        if (TextComponent* text = m_Caption ? m_Caption->GetTextComponent() : nullptr)
        {
            // Half alpha marks the caption as unavailable alongside the disabled button.
            text->SetAlpha(available ? 1.0f : 0.5f);
            // The caption follows the sign-in state, not availability.
            text->SetText(service->IsSignedIn() ? "SIGN_OUT" : "SIGN_IN");
        }
    }

    void UiAchievementLogInOutBehaviour::OnButtonActivated()
    {
        if (ZAchievement::IAchievementManager* service = AchievementService(*this))
            service->ToggleSignIn();
    }
}
