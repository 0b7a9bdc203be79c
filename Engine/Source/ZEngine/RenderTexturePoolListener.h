#pragma once
#include "ZEngine/ApplicationStateChangeListener.h"

namespace ZRenderer
{
    class RenderTexturePool;
}

namespace ZEngine
{
    // Passes a new screen size on to the render-texture pool, which does not
    // know the application, so it drops free screen-sized textures of the old
    // size. Key 0.
    class RenderTexturePoolListener : public ApplicationStateChangeListener
    {
    public:
        RenderTexturePoolListener(Application* application, ZRenderer::RenderTexturePool* pool);

        void OnScreenResized(const b2Vec2& size) override;

    private:
        ZRenderer::RenderTexturePool* m_Pool;
    };
}
