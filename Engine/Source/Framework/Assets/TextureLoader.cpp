/*
 * Wraps the factory's LoadTexture as a TextureLoader; the lambda keeps only a reference to the
 * factory.
 */
#include "Framework/Assets/TextureLoader.h"

#include "ZRenderer/IRendererFactory.h"
#include "ZRenderer/ITexture2D.h"

namespace App
{
    TextureLoader LoadThroughFactory(ZRenderer::IRendererFactory& factory)
    {
        return [&factory](ZUtil::BinaryReader& reader) { return factory.LoadTexture(reader); };
    }
}
