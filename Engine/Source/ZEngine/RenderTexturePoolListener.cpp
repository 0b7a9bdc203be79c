/*
 * Hands each screen-size change from the application's listeners straight to the render-texture
 * pool.
 */
#include "ZEngine/RenderTexturePoolListener.h"

#include "ZRenderer/RenderTexturePool.h"

namespace ZEngine
{
    RenderTexturePoolListener::RenderTexturePoolListener(Application* application, ZRenderer::RenderTexturePool* pool)
        : ApplicationStateChangeListener(application, 0), m_Pool(pool)
    {
    }

    void RenderTexturePoolListener::OnScreenResized(const b2Vec2& size) { m_Pool->OnScreenResized(size); }
}
