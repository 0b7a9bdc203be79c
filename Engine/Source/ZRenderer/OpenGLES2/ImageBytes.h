#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "ZRenderer/IImage2D.h"
#include "ZUtil/Colour.h"

namespace ZRenderer::OpenGLES2
{
    using Image = IImage2D<ZUtil::Colour<unsigned char>>;

    // The upload bytes of an image in a texture format, rows from y = 0,
    // replacing the contents of `bytes` (a buffer the caller reuses): RGBA
    // red, green, blue, alpha; RGB red, green, blue; Alpha alpha; Luminance
    // red; LuminanceAlpha red, alpha. Returns false, leaving `bytes` empty,
    // for a format without a pixel size (None and values outside the
    // enumeration), which must never reach an upload.
    bool ImageToBytes(const Image& image, int32_t format, std::vector<unsigned char>& bytes);

    // width × height copies of one colour, converted the same way.
    bool ColourToBytes(const ZUtil::Colour<unsigned char>& colour, uint32_t width, uint32_t height, int32_t format,
                       std::vector<unsigned char>& bytes);

    // The reverse, over the image's own size: RGBA as it is; RGB with alpha
    // 255; Alpha as white with that alpha; Luminance as grey with alpha 255;
    // LuminanceAlpha as grey with the second byte as alpha. Changes nothing
    // (and returns false) when the format has no pixel size or `size` is
    // less than the image needs.
    bool BytesToImage(Image& image, int32_t format, const unsigned char* bytes, size_t size);
}
