/*
 * Hands context recreation and screen resizes from the application to the OpenGL ES 2 renderer,
 * which is registered with Order so that it hears them first.
 */
#include "ZEngine/RendererStateListener.h"

#include "ZRenderer/OpenGLES2/Renderer.h"

namespace ZEngine
{
    RendererStateListener::RendererStateListener(Application* application, ZRenderer::OpenGLES2::Renderer* renderer)
        : ApplicationStateChangeListener(application, Order), m_Renderer(renderer)
    {
    }

    void RendererStateListener::OnContextRecreated() { m_Renderer->OnContextRecreated(); }

    void RendererStateListener::OnScreenResized(const b2Vec2& size) { m_Renderer->OnScreenResized(size); }
}
