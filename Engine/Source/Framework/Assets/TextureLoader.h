#pragma once
#include <functional>
#include <memory>

namespace ZRenderer
{
    class IRendererFactory;
    class ITexture2D;
}

namespace ZUtil
{
    class BinaryReader;
}

namespace App
{
    // Reads one texture file at the reader's position and makes its texture.
    // The game loads through the renderer factory; a loader may also parse
    // without a GL context and make no texture (null), as the fuzz targets do.
    using TextureLoader = std::function<std::unique_ptr<ZRenderer::ITexture2D>(ZUtil::BinaryReader&)>;

    // The factory's LoadTexture; the factory must outlive the loader.
    TextureLoader LoadThroughFactory(ZRenderer::IRendererFactory& factory);
}
