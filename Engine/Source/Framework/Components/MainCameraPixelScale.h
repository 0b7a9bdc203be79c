#pragma once

namespace App
{
    class LevelRuntime;

    // Screen pixels per world unit of the level's main camera; 1 without one.
    float MainCameraPixelScale(LevelRuntime* runtime);
}
