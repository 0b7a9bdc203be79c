#pragma once

namespace App
{
    class LevelLayerEntity;

    // The zoom of the camera that draws the layer; 1 without a layer or
    // camera.
    float LayerCameraZoom(const LevelLayerEntity* layer);
}
