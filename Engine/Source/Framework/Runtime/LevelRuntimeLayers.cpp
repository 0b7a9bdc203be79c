// The order the level's layers are drawn in.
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
}
