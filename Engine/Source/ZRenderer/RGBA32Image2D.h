#pragma once
#include <memory>

#include "ZRenderer/IImage2D.h"
#include "ZUtil/Colour.h"

namespace ZRenderer
{
    // An image over a plain byte array of red, green, blue and alpha per
    // pixel: the form texture read-back produces without converting.
    class RGBA32Image2D : public IImage2D<ZUtil::Colour<unsigned char>>
    {
    public:
        using Pixel = ZUtil::Colour<unsigned char>;

        // Takes ownership of width × height × 4 bytes.
        RGBA32Image2D(uint32_t width, uint32_t height, std::unique_ptr<unsigned char[]> bytes);
        RGBA32Image2D(const RGBA32Image2D& other);
        RGBA32Image2D& operator=(const RGBA32Image2D&) = delete;

        std::unique_ptr<IImage2D<Pixel>> Clone() const override;
        uint32_t GetWidth() const override { return m_Width; }
        uint32_t GetHeight() const override { return m_Height; }
        Pixel GetPixel(uint32_t x, uint32_t y) const override;
        void Resize(uint32_t width, uint32_t height) override;
        void SetPixel(uint32_t x, uint32_t y, const Pixel& pixel) override;
        void SetAlpha(unsigned char alpha) override;
        void FlipVertically() override;
        void Invert() override;

    private:
        size_t Size() const { return size_t(m_Width) * m_Height * 4; }

        uint32_t m_Width;
        uint32_t m_Height;
        std::unique_ptr<unsigned char[]> m_Bytes;
    };
}
