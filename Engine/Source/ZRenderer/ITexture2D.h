#pragma once
#include "ZRenderer/ITexture.h"

#include <cstdint>
#include <memory>

namespace ZUtil
{
    template <class T>
    struct Colour;
}

namespace ZRenderer
{
    template <class Pixel>
    class IImage2D;

    // A 2-D texture. Format, filters, mip mode and wrap modes are the
    // plain integers of TextureFormat, TextureFilter, TextureMipMode and
    // TextureWrap (-1: not set yet). Setters skip GL when nothing changes.
    class ITexture2D : public ITexture
    {
    public:
        using Image = IImage2D<ZUtil::Colour<unsigned char>>;

        // Level 0 as a new RGBA image owned by the caller. Leaves the
        // texture's own render target current on the renderer. Null for a
        // texture that has outlived its renderer.
        virtual std::unique_ptr<Image> ReadPixels() = 0;
        // Respecifies level 0 with every pixel set to the colour.
        virtual void Fill(const ZUtil::Colour<unsigned char>& colour) = 0;
        // Writes the image into level 0 at (x, y); nothing when it is null,
        // empty or not wholly inside the texture.
        virtual void SetSubImage(uint32_t x, uint32_t y, const Image* image) = 0;
        // Respecifies level 0 from the image in the format; nothing when the
        // image is null or empty.
        virtual void SetImage(const Image* image, int32_t format) = 0;
        virtual uint32_t GetWidth() const = 0;
        virtual uint32_t GetHeight() const = 0;
        virtual int32_t GetFormat() const = 0;
        // True when the pixels carry premultiplied alpha.
        virtual bool GetHeaderFlag() const = 0;
        virtual int32_t GetMinFilter() const = 0;
        virtual void SetMinFilter(int32_t filter) = 0;
        virtual int32_t GetMipMode() const = 0;
        virtual void SetMipMode(int32_t mode) = 0;
        virtual int32_t GetMagFilter() const = 0;
        virtual void SetMagFilter(int32_t filter) = 0;
        virtual int32_t GetWrapS() const = 0;
        virtual void SetWrapS(int32_t wrap) = 0;
        virtual int32_t GetWrapT() const = 0;
        virtual void SetWrapT(int32_t wrap) = 0;
    };
}
