#pragma once
#include "ZEngine/ApplicationStateChangeListener.h"

#include <array>
#include <cstdint>
#include <memory>

namespace ZRenderer
{
    class IRendererFactory;
    class ITexture2D;
}

namespace App
{
    // One period of a sine as a 16 x 1 alpha texture, repeating across and
    // sampled linearly: the waves of the wavy mirror read it. One for the
    // running application, made on first use; it goes when the application
    // shuts down, before the renderer that made it.
    class SineTexture : public ZEngine::ApplicationStateChangeListener
    {
    public:
        static constexpr uint32_t Width = 16;

        // The texture for the application's renderer; null without one.
        static ZRenderer::ITexture2D* Get(ZEngine::Application* application, ZRenderer::IRendererFactory* factory);
        // The texture of the running application, when made.
        static ZRenderer::ITexture2D* Peek();
        // The texels' values: 128 at 0, 255 at a quarter, 0 at three quarters.
        static std::array<uint8_t, Width> Values();

        ~SineTexture() override;
        void OnApplicationShutdown() override;

    private:
        explicit SineTexture(ZEngine::Application* application);

        std::unique_ptr<ZRenderer::ITexture2D> m_Texture;
    };
}
