/*
 * Turns a button press into a request to the object's responder and then shows the responder's
 * answer. Activate finds the responder and listeners, builds one animation instance per look and
 * registers a per-frame update. Both presses and frames end in RefreshState, which redraws only
 * when the answer changed. The look is picked from the base's visual state and the on flag.
 */
#include "Framework/UI/Toggles/UiToggleButtonBehaviour.h"

#include "Framework/Components/AnimationInstance.h"
#include "Framework/Components/SpriteComponent.h"
#include "Framework/Entities/InstanceEntity.h"
#include "Framework/Runtime/LevelRuntime.h"
#include "Framework/UI/Toggles/IUiToggleButtonListener.h"
#include "Framework/UI/Toggles/IUiToggleButtonResponder.h"

namespace App
{
    UiToggleButtonBehaviour::UiToggleButtonBehaviour(Runtime* runtime, InstanceEntity* owner,
                                                     SharedBehaviourData* data)
        : UiButtonBase(runtime, owner, data), m_Level(dynamic_cast<LevelRuntime*>(runtime))
    {
        // After the base's own set-up, which runs ten keys earlier.
        if (m_Level)
            m_Level->AddDeferredCall([this] { Activate(); }, GetIntProperty("activatePriority", 0));
    }

    void UiToggleButtonBehaviour::Activate()
    {
        const InstanceEntity* owner = GetOwner();
        m_Responder = owner->FindComponent<IUiToggleButtonResponder>();
        m_Listeners = owner->FindComponents<IUiToggleButtonListener>();
        // m_On starts from the responder's answer, off without one, before the first look is
        // shown.
        m_On = m_Responder && m_Responder->IsOn();
        const char* const names[LookCount][2] = {
            {"upOn", "up-on"},           {"upOff", "up-off"},           {"downOn", "down-on"},
            {"downOff", "down-off"},     {"disabledOn", "disabled-on"}, {"disabledOff", "disabled-off"},
        };
        for (int i = 0; i < LookCount; ++i)
            m_Looks[i] = FindToggleAnimation(names[i][0], names[i][1]);
        m_Level->AddUpdateListener([this](const ZUtil::TimeStep& step) { Update(step); },
                                   GetIntProperty("updatePriority", 0), false, 1);
        ShowCurrentVisual();
    }

    AnimationInstance* UiToggleButtonBehaviour::FindToggleAnimation(const std::string& first,
                                                                    const std::string& second)
    {
        InstanceEntity* owner = GetOwner();
        Animation* animation = owner->FindAnimationByName(first);
        if (!animation)
            animation = owner->FindAnimationByName(second);
        return m_Level->CreateAnimationInstance(owner, animation);
    }

    void UiToggleButtonBehaviour::Update(const ZUtil::TimeStep& /*step*/)
    {
        const InstanceEntity* owner = GetOwner();
        // Paused or hidden buttons skip polling; a change made meanwhile shows on the first
        // visible, unpaused frame or the next press.
        if (!owner->IsEffectivelyPaused(true) && owner->IsEffectivelyVisible())
            RefreshState();
    }

    void UiToggleButtonBehaviour::RefreshState()
    {
        const bool on = m_Responder && m_Responder->IsOn();
        if (on == m_On)
            return;
        m_On = on;
        ShowCurrentVisual();
    }

    void UiToggleButtonBehaviour::OnPressed(int /*sourceMask*/)
    {
        // A toggle's press never reaches the object's button responders.
        if (m_Responder)
        {
            // The listeners hear the request whether or not it was granted.
            if (m_On)
            {
                m_Responder->OnToggledOff();
                for (IUiToggleButtonListener* listener : m_Listeners)
                    listener->OnToggledOff();
            }
            else
            {
                m_Responder->OnToggledOn();
                for (IUiToggleButtonListener* listener : m_Listeners)
                    listener->OnToggledOn();
            }
        }
        // Reading the responder again after the request means a refused switch leaves m_On and the
        // look unchanged; with no responder, m_On becomes false.
        RefreshState();
    }

    void UiToggleButtonBehaviour::ShowCurrentVisual()
    {
        const int state = GetVisualState();
        AnimationInstance* look = nullptr;
        // State 1 and off gives 1 * 2 + 1 = 3, the names table's "downOff" entry; a state outside
        // the range leaves look null.
        if (state >= VisualUp && state <= VisualDisabled)
            look = m_Looks[state * 2 + (m_On ? 0 : 1)];
        // Restarting makes the look play from its start on each state change.
        if (look)
            look->Restart();
        // The sprite is given the look even when it is null.
        if (SpriteComponent* sprite = GetOwner()->GetSpriteComponent())
            sprite->SetAnimationInstance(look);
    }
}
