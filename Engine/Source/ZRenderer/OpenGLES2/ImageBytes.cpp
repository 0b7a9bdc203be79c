#include "ZRenderer/OpenGLES2/ImageBytes.h"

#include "ZRenderer/TextureFormat.h"

namespace ZRenderer::OpenGLES2
{
    namespace
    {
        void Append(const ZUtil::Colour<unsigned char>& p, int32_t format, std::vector<unsigned char>& bytes)
        {
            switch (format)
            {
            case TextureFormat::RGBA: bytes.insert(bytes.end(), {p.r, p.g, p.b, p.a}); break;
            case TextureFormat::RGB: bytes.insert(bytes.end(), {p.r, p.g, p.b}); break;
            case TextureFormat::Alpha: bytes.push_back(p.a); break;
            case TextureFormat::Luminance: bytes.push_back(p.r); break;
            case TextureFormat::LuminanceAlpha: bytes.insert(bytes.end(), {p.r, p.a}); break;
            default: break;
            }
        }
    }

    bool ImageToBytes(const Image& image, int32_t format, std::vector<unsigned char>& bytes)
    {
        bytes.clear();
        const unsigned bpp = TextureFormat::BytesPerPixel(format);
        if (bpp == 0)
            return false;
        bytes.reserve(size_t(image.GetWidth()) * image.GetHeight() * bpp);
        for (uint32_t y = 0; y < image.GetHeight(); ++y)
            for (uint32_t x = 0; x < image.GetWidth(); ++x)
                Append(image.GetPixel(x, y), format, bytes);
        return true;
    }

    bool ColourToBytes(const ZUtil::Colour<unsigned char>& colour, uint32_t width, uint32_t height, int32_t format,
                       std::vector<unsigned char>& bytes)
    {
        bytes.clear();
        const unsigned bpp = TextureFormat::BytesPerPixel(format);
        if (bpp == 0)
            return false;
        const size_t pixels = size_t(width) * height;
        bytes.reserve(pixels * bpp);
        for (size_t i = 0; i < pixels; ++i)
            Append(colour, format, bytes);
        return true;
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
