/*
 * Collects the level's four graphics option buttons when the deferred Activate runs. On a press it
 * passes their pending resolution, window mode, anti-aliasing and vsync choices to the platform's
 * ApplyGraphicsSettings in a single call. The button pointers stay null until Activate has run, so
 * a press before that does nothing.
 */
#include "Framework/UI/Settings/UiGraphicsApplyButton.h"

#include "Framework/Entities/InstanceEntity.h"
#include "Framework/Runtime/LevelRuntime.h"
#include "Framework/UI/Settings/UiGraphicsAaModeButton.h"
#include "Framework/UI/Settings/UiGraphicsResolutionButton.h"
#include "Framework/UI/Settings/UiGraphicsVsyncModeButton.h"
#include "Framework/UI/Settings/UiGraphicsWindowModeButton.h"
#include "ZEngine/Application.h"
#include "ZEngine/IPlatformSupport.h"

namespace App
{
    UiGraphicsApplyButton::UiGraphicsApplyButton(Runtime* runtime, InstanceEntity* owner, SharedBehaviourData* data)
        : BehaviourComponent<InstanceEntity>(runtime, owner, data), m_Level(dynamic_cast<LevelRuntime*>(runtime))
    {
        // Without a LevelRuntime, Activate never runs, all four pointers stay null and every press
        // returns at the first check.
        if (m_Level)
            m_Level->AddDeferredCall([this] { Activate(); }, GetIntProperty("activatePriority", 0));
    }

    void UiGraphicsApplyButton::Activate()
    {
        // Anywhere in the level: the options need not share a screen with it.
        m_ResolutionButton = m_Level->GetComponent<UiGraphicsResolutionButton>();
        m_WindowModeButton = m_Level->GetComponent<UiGraphicsWindowModeButton>();
        m_AaModeButton = m_Level->GetComponent<UiGraphicsAaModeButton>();
        m_VsyncModeButton = m_Level->GetComponent<UiGraphicsVsyncModeButton>();
    }

    void UiGraphicsApplyButton::OnButtonActivated()
    {
        // A missing button would leave one argument of ApplyGraphicsSettings with no value, so a
        // partial set applies nothing.
        if (!m_ResolutionButton || !m_WindowModeButton || !m_AaModeButton || !m_VsyncModeButton)
            return;
        ZEngine::Application* application = GetRuntime()->GetApplication();
        // A null application gives a null platform, and the press is then ignored.
        ZEngine::IPlatformSupport* platform = application ? application->GetPlatformSupport() : nullptr;
        if (!platform)
            return;
        const std::string mode = m_WindowModeButton->GetModeName();
        platform->ApplyGraphicsSettings(m_ResolutionButton->GetResolution(), mode, m_AaModeButton->GetValue(),
                                        m_VsyncModeButton->GetValue());
    }
}
