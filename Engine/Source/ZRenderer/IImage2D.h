#pragma once
#include <cstdint>
#include <memory>

namespace ZRenderer
{
    // A picture in main memory, rows from y = 0 up, pixel (x, y) at
    // x + y * width. Textures upload it and read back into it; glyph bitmaps
    // and the renderer's default texture are built in it.
    template <class Pixel>
    class IImage2D
    {
    public:
        virtual ~IImage2D() = default;
        // A copy of the same class, size and pixels.
        virtual std::unique_ptr<IImage2D> Clone() const = 0;
        virtual uint32_t GetWidth() const = 0;
        virtual uint32_t GetHeight() const = 0;
        // Transparent black outside the image.
        virtual Pixel GetPixel(uint32_t x, uint32_t y) const = 0;
        // The pixel contents afterwards are unspecified.
        virtual void Resize(uint32_t width, uint32_t height) = 0;
        // Ignored outside the image.
        virtual void SetPixel(uint32_t x, uint32_t y, const Pixel& pixel) = 0;
        // Sets the alpha of every pixel.
        virtual void SetAlpha(unsigned char alpha) = 0;
        // Swaps row i with row height - 1 - i.
        virtual void FlipVertically() = 0;
        // Red, green and blue become 255 minus their value; alpha stays.
        virtual void Invert() = 0;
    };
}
