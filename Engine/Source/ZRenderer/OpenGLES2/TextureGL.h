#pragma once
#include <cstdint>

namespace ZRenderer::OpenGLES2
{
    // The OpenGL values of the texture settings (TextureFormat, TextureFilter,
    // TextureMipMode and TextureWrap integers); values outside the
    // enumerations map as the comments say.
    uint32_t GLFormatOf(int32_t format);                      // anything else: GL_RGBA
    uint32_t GLMagFilterOf(int32_t filter);                   // not Linear: GL_NEAREST
    uint32_t GLMinFilterOf(int32_t filter, int32_t mipMode);  // see TextureGL.cpp
    uint32_t GLWrapOf(int32_t wrap);                          // not Clamp: GL_REPEAT

    // The texture format a GL pixel format of a texture file stands for:
    // every format other than alpha, RGB, luminance and luminance-alpha
    // (RGBA and the compressed ones) is RGBA.
    int32_t TextureFormatOfGL(uint32_t glFormat);
}
