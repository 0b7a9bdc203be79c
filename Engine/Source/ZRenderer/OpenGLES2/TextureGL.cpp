/*
 * Maps the engine's texture setting integers to OpenGL enum values, and a texture file's GL pixel
 * format back to an engine format. Each function is a plain switch or conditional, and unlisted
 * values fall back to a default.
 */
#include "ZRenderer/OpenGLES2/TextureGL.h"

#include <epoxy/gl.h>

#include "ZRenderer/TextureFilter.h"
#include "ZRenderer/TextureFormat.h"
#include "ZRenderer/TextureMipMode.h"
#include "ZRenderer/TextureWrap.h"

namespace ZRenderer::OpenGLES2
{
    uint32_t GLFormatOf(int32_t format)
    {
        switch (format)
        {
        case TextureFormat::RGB: return GL_RGB;
        case TextureFormat::Alpha: return GL_ALPHA;
        case TextureFormat::Luminance: return GL_LUMINANCE;
        case TextureFormat::LuminanceAlpha: return GL_LUMINANCE_ALPHA;
        default: return GL_RGBA;
        }
    }

    uint32_t GLMagFilterOf(int32_t filter) { return filter == TextureFilter::Linear ? GL_LINEAR : GL_NEAREST; }

    // The filter picks the LINEAR or NEAREST family. Mip mode None means no mipmapping, Linear
    // means MIPMAP_LINEAR, and any other value means MIPMAP_NEAREST. For example, a non-Linear
    // filter with mip mode Linear gives GL_NEAREST_MIPMAP_LINEAR.
    uint32_t GLMinFilterOf(int32_t filter, int32_t mipMode)
    {
        if (filter == TextureFilter::Linear)
        {
            if (mipMode == TextureMipMode::None)
                return GL_LINEAR;
            return mipMode == TextureMipMode::Linear ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST;
        }
        if (mipMode == TextureMipMode::None)
            return GL_NEAREST;
        return mipMode == TextureMipMode::Linear ? GL_NEAREST_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST;
    }

    uint32_t GLWrapOf(int32_t wrap) { return wrap == TextureWrap::Clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT; }

    // Reverses GLFormatOf for the five listed formats, so GLFormatOf(TextureFormatOfGL(GL_RGB)) is
    // GL_RGB again. Compressed formats become RGBA.
    int32_t TextureFormatOfGL(uint32_t glFormat)
    {
        switch (glFormat)
        {
        case GL_ALPHA: return TextureFormat::Alpha;
        case GL_RGB: return TextureFormat::RGB;
        case GL_LUMINANCE: return TextureFormat::Luminance;
        case GL_LUMINANCE_ALPHA: return TextureFormat::LuminanceAlpha;
        default: return TextureFormat::RGBA;
        }
    }
}
