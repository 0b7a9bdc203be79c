#pragma once
#include <cstdint>

namespace ZRenderer
{
    // The renderer's draw counter, draw window and node scale. Its owners
    // (the level's render pass) change it between draws. Each GL draw is
    // tested against the window: with passNext set it is drawn without
    // counting (and passNext clears); otherwise it is skipped when
    // firstDraw >= 0 and drawCounter < firstDraw, or when lastDraw >= 0 and
    // drawCounter >= lastDraw, and counted either way.
    struct RenderState
    {
        bool passNext = false;
        int32_t drawCounter = 0;
        int32_t firstDraw = 0;
        int32_t lastDraw = -1;
        // The scale at which render nodes draw their content.
        float nodeScale = 1.0f;
    };
}
