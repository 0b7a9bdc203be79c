/*
 * Keeps one lazily built sine texture per running application in a function-local holder. Get
 * replaces the holder when the application changes and rebuilds the texture whenever it is
 * missing. Peek only reads it. Application shutdown drops the texture while the holder itself
 * stays.
 */
#include "Framework/Shaders/SineTexture.h"

#include "ZRenderer/IRendererFactory.h"
#include "ZRenderer/ITexture2D.h"
#include "ZRenderer/Image2D.h"
#include "ZRenderer/TextureFilter.h"
#include "ZRenderer/TextureFormat.h"
#include "ZRenderer/TextureWrap.h"
#include "ZUtil/Colour.h"

#include <cmath>

namespace App
{
    namespace
    {
        std::unique_ptr<SineTexture>& Holder()
        {
            // Function-local static: created on first use and destroyed only at program exit.
            static std::unique_ptr<SineTexture> holder;
            return holder;
        }
    }

    SineTexture::SineTexture(ZEngine::Application* application) : ApplicationStateChangeListener(application, 0) {}

    SineTexture::~SineTexture()
    {
        // An application destroyed without shutting down took its renderer
        // along: the texture's GL name is gone with the context, so it is
        // let go rather than deleted through a dead renderer.
        if (!GetApplication())
            (void)m_Texture.release();
    }

    void SineTexture::OnApplicationShutdown() { m_Texture.reset(); }

    std::array<uint8_t, SineTexture::Width> SineTexture::Values()
    {
        std::array<uint8_t, Width> values{};
        for (uint32_t i = 0; i < Width; ++i)
        {
            // The argument is i / 16 of a full turn, so i = 0 gives 0.5, i = 4 gives sin(π/2) = 1
            // and i = 12 gives -1 mapped to 0.
            const float b = std::sin(static_cast<float>(i) * 0.0625f * 6.2831855f) * 0.5f + 0.5f;
            // The clamped ends stop b * 256 from reaching 256 at b = 1, which would not fit a
            // byte; i = 0 gives floor(128) = 128 and i = 4 gives 255.
            values[i] = b <= 0.0f ? 0 : b >= 1.0f ? 255 : static_cast<uint8_t>(std::floor(b * 256.0f));
        }
        return values;
    }

    ZRenderer::ITexture2D* SineTexture::Peek()
    {
        const std::unique_ptr<SineTexture>& holder = Holder();
        return holder ? holder->m_Texture.get() : nullptr;
    }

    ZRenderer::ITexture2D* SineTexture::Get(ZEngine::Application* application, ZRenderer::IRendererFactory* factory)
    {
        if (!application || !factory)
            return nullptr;
        std::unique_ptr<SineTexture>& holder = Holder();
        // A different application replaces the holder; destroying the old one frees its texture
        // unless that one's application is already gone.
        if (!holder || holder->GetApplication() != application)
            holder.reset(new SineTexture(application));
        // This is also true after OnApplicationShutdown cleared the texture, so a later call
        // rebuilds it.
        if (!holder->m_Texture)
        {
            ZRenderer::Image2D<ZUtil::Colour<unsigned char>> image(Width, 1);
            const std::array<uint8_t, Width> values = Values();
            for (uint32_t i = 0; i < Width; ++i)
                image.SetPixel(i, 0, ZUtil::Colour<unsigned char>(values[i], values[i], values[i], values[i]));
            holder->m_Texture = factory->CreateTextureFromImage(&image, ZRenderer::TextureFormat::Alpha,
                                                                ZRenderer::TextureWrap::Repeat,
                                                                ZRenderer::TextureWrap::Clamp,
                                                                ZRenderer::TextureFilter::Linear,
                                                                ZRenderer::TextureFilter::Linear);
        }
        return holder->m_Texture.get();
    }
}
