// The order the level's layers are drawn in, and points between layers.
#include "Framework/Entities/LevelLayerEntity.h"
#include "Framework/Runtime/LevelRuntime.h"

#include <algorithm>

namespace App
{
    void LevelRuntime::SortLayers()
    {
        if (!m_LayersNeedSorting)
            return;
        // Stable: layers of equal z keep file and creation order, so the
        // same level draws the same way every time.
        std::stable_sort(m_Layers.begin(), m_Layers.end(), &LevelLayerEntity::CompareZ);
        m_LayersNeedSorting = false;
    }

    b2Vec2 LevelRuntime::ConvertBetweenLayers(const b2Vec2& point, const LevelLayerEntity* from,
                                              const LevelLayerEntity* to)
    {
        if (!from || !to)
            return b2Vec2(0.0f, 0.0f);
        return to->ScreenToWorld(from->WorldToScreen(point));
    }
}
