#include "ZRenderer/OpenGLES2/ImageBytes.h"

#include "ZRenderer/Image2D.h"
#include "ZRenderer/TextureFormat.h"

namespace ZRenderer::OpenGLES2
{
    namespace
    {
        // Writes width x height pixels from `pixelAt` into `out` (already sized).
        // The format is chosen once per image, not per pixel: a 2048 x 2048
        // upload is 4M pixels, and this loop is all the work before GL's.
        template <class PixelAt>
        void WritePixels(uint32_t width, uint32_t height, int32_t format, PixelAt pixelAt, unsigned char* out)
        {
            for (uint32_t y = 0; y < height; ++y)
                for (uint32_t x = 0; x < width; ++x)
                {
                    const ZUtil::Colour<unsigned char> p = pixelAt(x, y);
                    switch (format)
                    {
                    case TextureFormat::RGBA: *out++ = p.r; *out++ = p.g; *out++ = p.b; *out++ = p.a; break;
                    case TextureFormat::RGB: *out++ = p.r; *out++ = p.g; *out++ = p.b; break;
                    case TextureFormat::Alpha: *out++ = p.a; break;
                    case TextureFormat::Luminance: *out++ = p.r; break;
                    case TextureFormat::LuminanceAlpha: *out++ = p.r; *out++ = p.a; break;
                    default: break;
                    }
                }
        }

        template <class PixelAt>
        bool Convert(uint32_t width, uint32_t height, int32_t format, PixelAt pixelAt, std::vector<unsigned char>& bytes)
        {
            const unsigned bpp = TextureFormat::BytesPerPixel(format);
            if (bpp == 0)
            {
                bytes.clear();
                return false;
            }
            // Every byte is written below: resizing the kept buffer (rather
            // than emptying it first) spares zero-filling it on each upload.
            bytes.resize(size_t(width) * height * bpp);
            if (bytes.empty())
                return true;
            // One instantiation per format lets the compiler drop the switch.
            switch (format)
            {
            case TextureFormat::RGBA: WritePixels(width, height, TextureFormat::RGBA, pixelAt, bytes.data()); break;
            case TextureFormat::RGB: WritePixels(width, height, TextureFormat::RGB, pixelAt, bytes.data()); break;
            default: WritePixels(width, height, format, pixelAt, bytes.data()); break;
            }
            return true;
        }
    }

    bool ImageToBytes(const Image& image, int32_t format, std::vector<unsigned char>& bytes)
    {
        // The common image class is read without a virtual call per pixel.
        if (const auto* plain = dynamic_cast<const Image2D<ZUtil::Colour<unsigned char>>*>(&image))
            return Convert(plain->GetWidth(), plain->GetHeight(), format,
                           [plain](uint32_t x, uint32_t y) { return plain->Image2D::GetPixel(x, y); }, bytes);
        return Convert(image.GetWidth(), image.GetHeight(), format,
                       [&image](uint32_t x, uint32_t y) { return image.GetPixel(x, y); }, bytes);
    }

    bool ColourToBytes(const ZUtil::Colour<unsigned char>& colour, uint32_t width, uint32_t height, int32_t format,
                       std::vector<unsigned char>& bytes)
    {
        return Convert(width, height, format, [&colour](uint32_t, uint32_t) { return colour; }, bytes);
    }

    bool BytesToImage(Image& image, int32_t format, const unsigned char* bytes, size_t size)
    {
        const unsigned bpp = TextureFormat::BytesPerPixel(format);
        const size_t needed = size_t(image.GetWidth()) * image.GetHeight() * bpp;
        if (bpp == 0 || size < needed)
            return false;
        const unsigned char* b = bytes;
        for (uint32_t y = 0; y < image.GetHeight(); ++y)
            for (uint32_t x = 0; x < image.GetWidth(); ++x, b += bpp)
            {
                ZUtil::Colour<unsigned char> p;
                switch (format)
                {
                case TextureFormat::RGBA: p = {b[0], b[1], b[2], b[3]}; break;
                case TextureFormat::RGB: p = {b[0], b[1], b[2], 255}; break;
                case TextureFormat::Alpha: p = {255, 255, 255, b[0]}; break;
                case TextureFormat::Luminance: p = {b[0], b[0], b[0], 255}; break;
                default: p = {b[0], b[0], b[0], b[1]}; break; // LuminanceAlpha
                }
                image.SetPixel(x, y, p);
            }
        return true;
    }
}
