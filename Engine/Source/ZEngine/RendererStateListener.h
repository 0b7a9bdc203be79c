#pragma once
#include "ZEngine/ApplicationStateChangeListener.h"

namespace ZRenderer::OpenGLES2
{
    class Renderer;
}

namespace ZEngine
{
    // Passes the new context and the new screen size on to the OpenGL
    // renderer, which does not know the application. Its key, -1000, puts the
    // renderer before every other listener.
    class RendererStateListener : public ApplicationStateChangeListener
    {
    public:
        static constexpr int32_t Order = -1000;

        RendererStateListener(Application* application, ZRenderer::OpenGLES2::Renderer* renderer);

        void OnContextRecreated() override;
        void OnScreenResized(const b2Vec2& size) override;

    private:
        ZRenderer::OpenGLES2::Renderer* m_Renderer;
    };
}
