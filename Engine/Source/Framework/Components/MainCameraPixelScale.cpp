#include "Framework/Components/MainCameraPixelScale.h"

#include "Framework/Runtime/LevelRuntime.h"

namespace App
{
    float MainCameraPixelScale(LevelRuntime* /*runtime*/)
    {
        // The level's main camera is not made yet: a world unit is a pixel.
        return 1.0f;
    }
}
