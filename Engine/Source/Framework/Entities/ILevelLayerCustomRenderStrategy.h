#pragma once

namespace ZRenderer
{
    class IRenderer;
}

namespace App
{
    class LevelLayerEntity;

    // Draws a layer in place of its camera and render-node tree (a layer
    // behaviour takes the layer's drawing over). The level's render pass
    // leaves the scissor as the layer before left it.
    class ILevelLayerCustomRenderStrategy
    {
    public:
        virtual ~ILevelLayerCustomRenderStrategy() = default;
        virtual void RenderLayer(ZRenderer::IRenderer& renderer, LevelLayerEntity& layer) = 0;
    };
}
