#pragma once
#include "Framework/Entities/InstanceEntity.h"
#include "Framework/Entities/LevelLayerEntity.h"
#include "Framework/Entities/LevelLayoutEntity.h"
#include "Framework/UI/Edge/UiEdgeScreenContainer.h"

namespace App
{
    // The container of the screen an object lies on; null on any other
    // layout (a panel, say).
    inline UiEdgeScreenContainer* FindEdgeContainer(const InstanceEntity* instance)
    {
        const LevelLayerEntity* layer = instance ? instance->GetLayer() : nullptr;
        const LevelLayoutEntity* layout = layer ? layer->GetLayout() : nullptr;
        return layout ? layout->FindComponent<UiEdgeScreenContainer>() : nullptr;
    }
}
