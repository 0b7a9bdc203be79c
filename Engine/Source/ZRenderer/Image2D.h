/*
 * Stores a width-by-height image as one row-major vector of pixels, with bounds-checked access.
 * Reads outside the image return a blank pixel with every channel zero, and writes outside it are
 * dropped. Pixel must have r, g, b and a members that can be set to 0.
 */
#pragma once
#include <algorithm>
#include <utility>
#include <vector>

#include "ZRenderer/IImage2D.h"

namespace ZRenderer
{
    // An image stored as a vector of pixels (a ZUtil::Colour with members
    // r, g, b and a).
    template <class Pixel>
    class Image2D : public IImage2D<Pixel>
    {
    public:
        Image2D(uint32_t width, uint32_t height)
            : m_Width(width), m_Height(height), m_Pixels(size_t(width) * height, Blank())
        {
        }

        std::unique_ptr<IImage2D<Pixel>> Clone() const override { return std::make_unique<Image2D>(*this); }
        uint32_t GetWidth() const override { return m_Width; }
        uint32_t GetHeight() const override { return m_Height; }

        Pixel GetPixel(uint32_t x, uint32_t y) const override
        {
            return x < m_Width && y < m_Height ? m_Pixels[Index(x, y)] : Blank();
        }

        void Resize(uint32_t width, uint32_t height) override
        {
            m_Width = width;
            m_Height = height;
            // resize keeps elements by vector position, so after a width change the surviving
            // pixels land at other coordinates; any new elements are blank.
            m_Pixels.resize(size_t(width) * height, Blank());
        }

        void SetPixel(uint32_t x, uint32_t y, const Pixel& pixel) override
        {
            if (x < m_Width && y < m_Height)
                m_Pixels[Index(x, y)] = pixel;
        }

        void SetAlpha(unsigned char alpha) override
        {
            for (Pixel& p : m_Pixels)
                p.a = alpha;
        }

        void FlipVertically() override
        {
            // Swaps row y with row height-1-y through the middle. Height 5 swaps rows 0 and 4,
            // then 1 and 3, and row 2 stays put.
            for (uint32_t y = 0; y < m_Height / 2; ++y)
                std::swap_ranges(m_Pixels.begin() + Index(0, y), m_Pixels.begin() + Index(0, y + 1),
                                 m_Pixels.begin() + Index(0, m_Height - 1 - y));
        }

        void Invert() override
        {
            for (Pixel& p : m_Pixels)
            {
                // Each colour channel becomes 255 minus itself, and alpha is left as it is.
                p.r = static_cast<decltype(p.r)>(255 - p.r);
                p.g = static_cast<decltype(p.g)>(255 - p.g);
                p.b = static_cast<decltype(p.b)>(255 - p.b);
            }
        }

    private:
        static Pixel Blank()
        {
            Pixel p;
            p.r = p.g = p.b = p.a = 0;
            return p;
        }
        // Row-major: in a 4-wide image, pixel (2, 1) is element 1*4+2 = 6.
        size_t Index(uint32_t x, uint32_t y) const { return size_t(y) * m_Width + x; }

        uint32_t m_Width;
        uint32_t m_Height;
        std::vector<Pixel> m_Pixels;
    };
}
