#include "Framework/Components/LayerCamera.h"

#include "Framework/Entities/LevelLayerEntity.h"

namespace App
{
    float LayerCameraZoom(const LevelLayerEntity* /*layer*/)
    {
        // Layers have no camera component yet: no zoom.
        return 1.0f;
    }
}
