/*
 * Opens an external link when the button completes a press. The constructor defers Activate to the
 * level runtime at "activatePriority", and Activate builds the ordered candidate list once. Each
 * press offers the candidates to the platform support in that order and opens only the first one
 * it accepts.
 */
#include "Framework/UI/Actions/UiOpenUrlBehaviour.h"

#include "Framework/Entities/InstanceEntity.h"
#include "Framework/Runtime/LevelRuntime.h"
#include "ZEngine/Application.h"
#include "ZEngine/IPlatformSupport.h"

namespace App
{
    UiOpenUrlBehaviour::UiOpenUrlBehaviour(Runtime* runtime, InstanceEntity* owner, SharedBehaviourData* data)
        : BehaviourComponent<InstanceEntity>(runtime, owner, data), m_Level(dynamic_cast<LevelRuntime*>(runtime))
    {
        if (m_Level)
            m_Level->AddDeferredCall([this] { Activate(); }, GetIntProperty("activatePriority", 0));
    }

    void UiOpenUrlBehaviour::Activate()
    {
        const std::string first = GetStringProperty("url", "");
        if (!first.empty())
        {
            m_Links.push_back(first);
            // Suffixes start at 2 and stop at the first gap: "url", "url2" and "url4" give two
            // candidates, and an empty "url" gives none even when "url2" is set.
            for (int i = 2;; ++i)
            {
                const std::string next = GetStringProperty("url" + std::to_string(i), "");
                if (next.empty())
                    break;
                m_Links.push_back(next);
            }
        }
        if (GetBoolProperty("lookupString", false))
            for (std::string& link : m_Links)
                link = m_Level->GetLocalisedText(link, "???");
        m_PreferModal = GetBoolProperty("preferModal", false);
    }

    void UiOpenUrlBehaviour::OnButtonActivated()
    {
        ZEngine::Application* application = GetRuntime()->GetApplication();
        ZEngine::IPlatformSupport* platform = application ? application->GetPlatformSupport() : nullptr;
        if (!platform)
            return;
        for (const std::string& link : m_Links)
            if (platform->CanOpenUrl(link))
            {
                platform->OpenUrl(link, m_PreferModal);
                return;
            }
    }
}
