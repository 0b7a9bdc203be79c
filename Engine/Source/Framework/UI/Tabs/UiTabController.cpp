/*
 * Collects every tab button on a layout, its layers and their objects, and numbers them in that
 * order. It then keeps the selection: SelectTab turns the old tab off and the new one on. Each
 * tab's SetOn calls back into SelectTab, so the current index is what stops the loop. Activation
 * is deferred and needs a screen manager, taken from the layout or else from the level.
 */
#include "Framework/UI/Tabs/UiTabController.h"

#include "Framework/Entities/InstanceEntity.h"
#include "Framework/Entities/LevelLayerEntity.h"
#include "Framework/Runtime/LevelRuntime.h"
#include "Framework/UI/Tabs/UiTabButtonBehaviour.h"
#include "Framework/UI/UiScreenManager.h"

namespace App
{
    UiTabController::UiTabController(Runtime* runtime, LevelLayoutEntity* owner, SharedBehaviourData* data)
        : BehaviourComponent(runtime, owner, data)
    {
        if (owner && owner->GetRuntime())
            owner->GetRuntime()->AddDeferredCall([this] { Activate(); }, GetIntProperty("activatePriority", 0));
    }

    void UiTabController::Gather(ComponentHolder& holder)
    {
        for (ComponentBase* component : holder.GetComponents())
            if (auto* tab = dynamic_cast<UiTabButtonBehaviour*>(component))
                m_Tabs.push_back(tab);
    }

    void UiTabController::Activate()
    {
        LevelLayoutEntity* layout = GetOwner();
        LevelRuntime* level = layout->GetRuntime();
        m_Manager = layout->FindComponent<UiScreenManager>();
        if (!m_Manager)
            m_Manager = level->GetComponent<UiScreenManager>();
        // Without a manager no tab is gathered, so every later SelectTab is out of range and does
        // nothing.
        if (!m_Manager)
            return;

        // The layout's own components, then its layers', then their
        // objects', layer by layer in creation order.
        Gather(*layout);
        level->ForEachLayerOfLayout(layout, [this](LevelLayerEntity* layer) { Gather(*layer); });
        level->ForEachInstanceOfLayout(layout, [this](InstanceEntity* instance) { Gather(*instance); });
        for (std::size_t i = 0; i < m_Tabs.size(); ++i)
            m_Tabs[i]->SetController(this, static_cast<int32_t>(i));

        // The start tab goes through its own SetOn, so the screen switch and the selection happen
        // as they would for a press.
        if (InstanceEntity* start = GetInstanceProperty("startTab"))
            if (auto* tab = start->FindComponent<UiTabButtonBehaviour>())
                tab->SetOn(true);
    }

    void UiTabController::SelectTab(int32_t index)
    {
        if (index == m_Current || index < 0 || index >= static_cast<int32_t>(m_Tabs.size()))
            return;
        if (m_Current >= 0)
            m_Tabs[static_cast<std::size_t>(m_Current)]->SetOn(false);
        // m_Current is set before the new tab's SetOn, which may call SelectTab(index) again; that
        // call then matches m_Current and returns.
        m_Current = index;
        m_Tabs[static_cast<std::size_t>(index)]->SetOn(true);
    }
}
