#include "Framework/UI/Buttons/UiButtonLayerIndex.h"

#include "Framework/Entities/InstanceEntity.h"
#include "Framework/Runtime/LevelRuntime.h"

namespace App
{
    UiButtonLayerIndex* UiButtonLayerIndex::Get(LevelRuntime* level)
    {
        if (!level)
            return nullptr;
        if (UiButtonLayerIndex* index = level->GetComponent<UiButtonLayerIndex>())
            return index;
        auto* index = new UiButtonLayerIndex(level);
        level->AddComponent(index);
        return index;
    }

    UiButtonLayerIndex::UiButtonLayerIndex(LevelRuntime* level) : ComponentBase(level), MemObject(level) {}

    void UiButtonLayerIndex::Add(InstanceEntity* instance)
    {
        if (!instance)
            return;
        std::vector<InstanceEntity*>& buttons = m_ByLayer[instance->GetLayer()];
        // An object with two buttons is one candidate. An object's buttons
        // are made together, while it is made, so only the list's end needs
        // a look.
        if (buttons.empty() || buttons.back() != instance)
            buttons.push_back(instance);
    }

    const std::vector<InstanceEntity*>& UiButtonLayerIndex::GetButtonsOnLayer(const LevelLayerEntity* layer) const
    {
        static const std::vector<InstanceEntity*> none;
        const auto found = m_ByLayer.find(layer);
        return found == m_ByLayer.end() ? none : found->second;
    }
}
