/*
 * Gives a menu push button its looks and its press. Set-up is deferred to the level runtime, and
 * it then collects the owner's responders, its up, down and disabled animations, and three flags.
 * The base class calls the Show…State methods, and each restarts that state's animation on the
 * owner's sprite and sets the text's alpha. It also calls OnPressed, which hands the press's
 * source mask to every collected responder.
 */
#include "Framework/UI/Buttons/UiButtonBehaviour.h"

#include "Framework/Components/AnimationInstance.h"
#include "Framework/Components/SpriteComponent.h"
#include "Framework/Components/TextComponent.h"
#include "Framework/Entities/InstanceEntity.h"
#include "Framework/Runtime/LevelRuntime.h"
#include "Framework/UI/Buttons/IUiButtonResponder.h"

namespace App
{
    namespace
    {
        // Text alpha for each state, used only while changeTextAlpha is true: full when up, 0.8
        // when held, half when disabled.
        constexpr float UpTextAlpha = 1.0f;
        constexpr float DownTextAlpha = 0.8f;
        constexpr float DisabledTextAlpha = 0.5f;
    }

    UiButtonBehaviour::UiButtonBehaviour(Runtime* runtime, InstanceEntity* owner, SharedBehaviourData* data)
        : UiButtonBase(runtime, owner, data)
    {
        // Activate is queued only when both owner and runtime exist, which is why it uses them
        // unchecked; activatePriority is passed as the call's priority.
        if (owner && owner->GetRuntime())
            owner->GetRuntime()->AddDeferredCall([this] { Activate(); }, GetIntProperty("activatePriority", 0));
    }

    UiButtonBehaviour::~UiButtonBehaviour() = default;

    void UiButtonBehaviour::Activate()
    {
        InstanceEntity* owner = GetOwner();
        // Fixed from here on: responders added later are not told.
        m_Responders = owner->FindComponents<IUiButtonResponder>();
        LevelRuntime* level = owner->GetRuntime();
        // A missing animation is null and only skips the animation step.
        m_UpAnimation = level->CreateAnimationInstanceByName(owner, "up");
        m_DownAnimation = level->CreateAnimationInstanceByName(owner, "down");
        m_DisabledAnimation = level->CreateAnimationInstanceByName(owner, "disabled");
        m_NoDownVisuals = GetBoolProperty("noDownVisuals", false);
        m_NoDisabledVisuals = GetBoolProperty("noDisabledVisuals", false);
        m_ChangeTextAlpha = GetBoolProperty("changeTextAlpha", true);
    }

    void UiButtonBehaviour::Show(AnimationInstance* animation, float textAlpha)
    {
        InstanceEntity* owner = GetOwner();
        if (animation)
        {
            // Each change starts its animation again, also when it was
            // already showing.
            animation->Restart();
            if (SpriteComponent* sprite = owner->GetSpriteComponent())
                sprite->SetAnimationInstance(animation);
        }
        // Before Activate the animations are null and this flag keeps its default of true, so a
        // state shown that early only sets the text alpha.
        if (m_ChangeTextAlpha)
            if (TextComponent* text = owner->GetTextComponent())
                text->SetAlpha(textAlpha);
    }

    void UiButtonBehaviour::ShowUpState() { Show(m_UpAnimation, UpTextAlpha); }

    void UiButtonBehaviour::ShowDownState()
    {
        if (!m_NoDownVisuals)
            Show(m_DownAnimation, DownTextAlpha);
    }

    void UiButtonBehaviour::ShowDisabledState()
    {
        if (!m_NoDisabledVisuals)
            Show(m_DisabledAnimation, DisabledTextAlpha);
    }

    void UiButtonBehaviour::OnPressed(int sourceMask)
    {
        for (IUiButtonResponder* responder : m_Responders)
            responder->OnButtonActivated(sourceMask);
    }
}
