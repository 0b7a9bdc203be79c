#pragma once
#include "ZUtil/RectanglePacker.h"

#include <cstdint>
#include <memory>

namespace ZRenderer
{
    class ITexture2D;
}

namespace ZEngine
{
    class ITextServices;
    struct GlyphBitmap;

    // One luminance-alpha texture of the glyph atlas with the packer that
    // places bitmaps on it. Bitmaps are only ever added.
    class GlyphAtlasPage
    {
    public:
        GlyphAtlasPage(ITextServices* application, std::uint32_t width, std::uint32_t height);
        ~GlyphAtlasPage();
        GlyphAtlasPage(const GlyphAtlasPage&) = delete;
        GlyphAtlasPage& operator=(const GlyphAtlasPage&) = delete;

        // Places the bitmap with one free texel to its right and below it and
        // uploads it. False, changing nothing, when the page has no room.
        // rect receives s left, t bottom, s right, t top.
        bool Insert(const GlyphBitmap& bitmap, float (&rect)[4]);

        // Whether the bitmap could fit on an empty page of the size at all
        // (with its free texel on each side).
        static bool Fits(const GlyphBitmap& bitmap, std::uint32_t width, std::uint32_t height);

        // Null when the application had no renderer factory.
        ZRenderer::ITexture2D* GetTexture() const { return m_Texture.get(); }
        std::uint32_t GetWidth() const { return m_Width; }
        std::uint32_t GetHeight() const { return m_Height; }

    private:
        std::uint32_t m_Width;
        std::uint32_t m_Height;
        float m_InvWidth;
        float m_InvHeight;
        std::unique_ptr<ZRenderer::ITexture2D> m_Texture;
        ZUtil::RectanglePacker m_Packer;
    };
}
