/*
 * Base of the graphics option buttons. The constructor defers Activate to the level. Activate
 * finds the input helper, clears the owner button's sideways focus links, registers Update at
 * UpdateOrder with the "updateMask" property, and refreshes if the subclass asked for it. Each
 * frame, Update turns left and right presses into Step calls. It does so only while the owner
 * holds the input helper's active focus and is not paused. Subclasses supply Refresh and Step.
 */
#include "Framework/UI/Settings/UiGraphicsOptionButton.h"

#include "Framework/Behaviours/InputAction.h"
#include "Framework/Behaviours/InputHelper.h"
#include "Framework/Entities/InstanceEntity.h"
#include "Framework/Runtime/LevelRuntime.h"
#include "Framework/UI/Buttons/UiButtonBase.h"
#include "ZEngine/Application.h"

namespace App
{
    UiGraphicsOptionButton::UiGraphicsOptionButton(Runtime* runtime, InstanceEntity* owner, SharedBehaviourData* data,
                                                   bool refreshAtActivation)
        : BehaviourComponent<InstanceEntity>(runtime, owner, data),
          m_Level(dynamic_cast<LevelRuntime*>(runtime)),
          m_RefreshAtActivation(refreshAtActivation)
    {
        if (m_Level)
            m_Level->AddDeferredCall([this] { Activate(); }, GetIntProperty("activatePriority", 0));
    }

    ZEngine::IPlatformSupport* UiGraphicsOptionButton::GetPlatformSupport() const
    {
        // Checking m_Level first means a non-level runtime yields a null platform. Subclasses then
        // keep their current choice and only redraw it.
        ZEngine::Application* application = m_Level ? GetRuntime()->GetApplication() : nullptr;
        return application ? application->GetPlatformSupport() : nullptr;
    }

    void UiGraphicsOptionButton::Activate()
    {
        m_InputHelper = m_Level->GetComponent<InputHelper>();
        // Left and right change the choice; up and down still move the focus.
        if (UiButtonBase* button = GetOwner()->FindComponent<UiButtonBase>())
        {
            button->SetFocusLeft(nullptr);
            button->SetFocusRight(nullptr);
        }
        // An absent "updateMask" property gives mask 1.
        const uint32_t mask = GetProperties()->GetUInt32("updateMask", 1);
        m_Level->AddUpdateListener([this](const ZUtil::TimeStep& step) { Update(step); }, UpdateOrder, false, mask);
        if (m_RefreshAtActivation)
            Refresh();
    }

    void UiGraphicsOptionButton::Update(const ZUtil::TimeStep& /*step*/)
    {
        if (GetOwner()->IsEffectivelyPaused(true))
            return;
        // Only the focused button reacts, so one left press does not step every option button in
        // the level.
        if (!m_InputHelper || m_InputHelper->GetActiveFocus() != GetOwner())
            return;
        // Both in one step: back, then forward.
        const InputAction* left = m_InputHelper->GetLeft();
        const InputAction* right = m_InputHelper->GetRight();
        // Example with sizes A < B < C and choice B: left gives A, then right gives B again. A
        // switch button is flipped twice and ends unchanged.
        if (left && left->WasPressed())
            Step(-1);
        if (right && right->WasPressed())
            Step(+1);
    }
}
