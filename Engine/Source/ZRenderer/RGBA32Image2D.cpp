/*
 * Keeps an image as one owned, row-major byte array with four bytes per pixel in red, green, blue,
 * alpha order. Reads and writes outside the image do nothing, and whole-image edits walk the array
 * directly.
 */
#include "ZRenderer/RGBA32Image2D.h"

#include <algorithm>
#include <cstring>

namespace ZRenderer
{
    RGBA32Image2D::RGBA32Image2D(uint32_t width, uint32_t height, std::unique_ptr<unsigned char[]> bytes)
        : m_Width(width), m_Height(height), m_Bytes(std::move(bytes))
    {
    }

    // The copy gets its own array of the same size, so later edits to either image stay separate.
    RGBA32Image2D::RGBA32Image2D(const RGBA32Image2D& other)
        : m_Width(other.m_Width), m_Height(other.m_Height), m_Bytes(new unsigned char[other.Size()])
    {
        if (other.Size() > 0)
            std::memcpy(m_Bytes.get(), other.m_Bytes.get(), other.Size());
    }

    std::unique_ptr<IImage2D<RGBA32Image2D::Pixel>> RGBA32Image2D::Clone() const
    {
        return std::make_unique<RGBA32Image2D>(*this);
    }

    RGBA32Image2D::Pixel RGBA32Image2D::GetPixel(uint32_t x, uint32_t y) const
    {
        Pixel p;
        p.r = p.g = p.b = p.a = 0;
        // Reads outside the image give an all-zero pixel.
        if (x < m_Width && y < m_Height)
        {
            // The index widens to size_t before multiplying. For example, at x=2, y=1 in a width
            // of 3, the index is (3+2)*4 = 20.
            const unsigned char* b = &m_Bytes[(size_t(y) * m_Width + x) * 4];
            p.r = b[0];
            p.g = b[1];
            p.b = b[2];
            p.a = b[3];
        }
        return p;
    }

    void RGBA32Image2D::Resize(uint32_t width, uint32_t height)
    {
        m_Width = width;
        m_Height = height;
        // Old pixels are discarded, and the trailing () zero-fills the new array.
        m_Bytes.reset(new unsigned char[Size()]());
    }

    void RGBA32Image2D::SetPixel(uint32_t x, uint32_t y, const Pixel& pixel)
    {
        if (x >= m_Width || y >= m_Height)
            return;
        unsigned char* b = &m_Bytes[(size_t(y) * m_Width + x) * 4];
        b[0] = pixel.r;
        b[1] = pixel.g;
        b[2] = pixel.b;
        b[3] = pixel.a;
    }

    void RGBA32Image2D::SetAlpha(unsigned char alpha)
    {
        // Starts at byte 3 and steps by 4, so only alpha bytes change.
        for (size_t i = 3; i < Size(); i += 4)
            m_Bytes[i] = alpha;
    }

    void RGBA32Image2D::FlipVertically()
    {
        const size_t row = size_t(m_Width) * 4;
        // Swaps each top row with its mirror row. With a height of 5, rows 0↔4 and 1↔3 swap and
        // row 2 stays.
        for (uint32_t y = 0; y < m_Height / 2; ++y)
            std::swap_ranges(&m_Bytes[y * row], &m_Bytes[y * row] + row, &m_Bytes[(m_Height - 1 - y) * row]);
    }

    void RGBA32Image2D::Invert()
    {
        // Skips every fourth byte, so alpha keeps its value.
        for (size_t i = 0; i < Size(); ++i)
            if (i % 4 != 3)
                m_Bytes[i] = static_cast<unsigned char>(255 - m_Bytes[i]);
    }
}
