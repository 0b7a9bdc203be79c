/*
 * Creates one cleared luminance-alpha texture per atlas page and packs glyph bitmaps onto it,
 * turning each into white texels whose alpha is the glyph's coverage. Insert checks the size, asks
 * the packer for a spot one texel larger each way, writes the normalised rectangle, then copies
 * the bitmap into an image and uploads it at the packed spot. Without a renderer factory the page
 * still packs and reports rectangles but uploads nothing.
 */
#include "ZEngine/Text/GlyphAtlasPage.h"

#include "ZEngine/Text/GlyphBitmap.h"
#include "ZEngine/Text/ITextServices.h"
#include "ZRenderer/IRendererFactory.h"
#include "ZRenderer/ITexture2D.h"
#include "ZRenderer/Image2D.h"
#include "ZRenderer/TextureFilter.h"
#include "ZRenderer/TextureFormat.h"
#include "ZRenderer/TextureWrap.h"
#include "ZUtil/Colour.h"

#include <cstdlib>

namespace ZEngine
{
    GlyphAtlasPage::GlyphAtlasPage(ITextServices* application, std::uint32_t width, std::uint32_t height)
        : m_Width(width), m_Height(height), m_InvWidth(1.0f / static_cast<float>(width)),
          m_InvHeight(1.0f / static_cast<float>(height)),
          m_Packer(static_cast<std::int32_t>(width), static_cast<std::int32_t>(height))
    {
        // No application or no factory leaves m_Texture null; the packer still works, so glyphs
        // are measured and placed but never uploaded.
        ZRenderer::IRendererFactory* factory = application ? application->GetRendererFactory() : nullptr;
        if (!factory)
            return;
        m_Texture = factory->CreateTexture(width, height, ZRenderer::TextureFormat::LuminanceAlpha,
                                           ZRenderer::TextureWrap::Clamp, ZRenderer::TextureWrap::Clamp,
                                           ZRenderer::TextureFilter::Linear, ZRenderer::TextureFilter::Nearest);
        if (m_Texture)
        {
            // The new texture is set to all-zero texels, so the gaps the packer leaves between
            // glyphs read as fully transparent when filtering samples across a glyph's edge.
            ZUtil::Colour<unsigned char> clear;
            clear.r = clear.g = clear.b = clear.a = 0;
            m_Texture->Fill(clear);
        }
    }

    GlyphAtlasPage::~GlyphAtlasPage() = default;

    // Strict comparisons leave room for the free texel: on a 1024-wide page a bitmap 1023 wide
    // packs as 1024 and fits, one 1024 wide is refused.
    bool GlyphAtlasPage::Fits(const GlyphBitmap& bitmap, std::uint32_t width, std::uint32_t height)
    {
        return bitmap.width < width && bitmap.rows < height;
    }

    bool GlyphAtlasPage::Insert(const GlyphBitmap& bitmap, float (&rect)[4])
    {
        // Sizes a packer could overflow on are refused like any other misfit.
        if (!Fits(bitmap, m_Width, m_Height))
            return false;
        std::int32_t x = 0, y = 0;
        // One extra column and row are packed with each bitmap and stay clear, so linear filtering
        // at a glyph's border never picks up its neighbour.
        if (!m_Packer.Pack(static_cast<std::int32_t>(bitmap.width + 1), static_cast<std::int32_t>(bitmap.rows + 1), x, y))
            return false;

        // Texel positions become fractions of the page. Example: x 10, y 20, width 8, rows 12 on a
        // 1024 page give s 10/1024 to 18/1024 and t 32/1024 (bottom) to 20/1024 (top), since
        // bitmap row 0 is uploaded at y.
        rect[0] = static_cast<float>(x) * m_InvWidth;
        rect[1] = static_cast<float>(y + static_cast<std::int32_t>(bitmap.rows)) * m_InvHeight;
        rect[2] = static_cast<float>(x + static_cast<std::int32_t>(bitmap.width)) * m_InvWidth;
        rect[3] = static_cast<float>(y) * m_InvHeight;

        // Blank glyphs such as spaces, and pages without a texture, still get their rectangle and
        // count as placed; only the upload is skipped.
        if (bitmap.rows == 0 || bitmap.width == 0 || !bitmap.buffer || !m_Texture)
            return true;

        ZRenderer::Image2D<ZUtil::Colour<unsigned char>> image(bitmap.width, bitmap.rows);
        // The row stride is the pitch's magnitude; its sign only chooses the order in which rows
        // are read below.
        const std::size_t rowBytes = static_cast<std::size_t>(std::abs(bitmap.pitch));
        for (unsigned i = 0; i < bitmap.rows; ++i)
        {
            // A negative pitch means the rows are stored bottom-up.
            const std::size_t rowIndex = bitmap.pitch >= 0 ? i : bitmap.rows - 1 - i;
            // Image row i always receives the bitmap's top row first, whichever way the source
            // rows are stored.
            const unsigned char* row = bitmap.buffer + rowIndex * rowBytes;
            for (unsigned j = 0; j < bitmap.width; ++j)
            {
                // Bytes past the row's pitch (a bitmap whose rows are shorter
                // than its width, as in packed grey modes) are never read.
                unsigned char alpha = 0;
                // One-bit rows hold eight pixels a byte, highest bit first: pixel 9 is bit 6 of
                // byte 1.
                if (bitmap.pixelMode == GlyphBitmap::MonoPixelMode)
                {
                    const std::size_t byte = j / 8;
                    if (byte < rowBytes)
                        alpha = (row[byte] >> (7 - (j % 8))) & 1 ? 255 : 0;
                }
                else if (j < rowBytes)
                    alpha = row[j];
                ZUtil::Colour<unsigned char> pixel;
                // Colour is white everywhere; the glyph's shape lives only in alpha.
                pixel.r = pixel.g = pixel.b = 255;
                pixel.a = alpha;
                image.SetPixel(j, i, pixel);
            }
        }
        // The image is uploaded at the packed corner, leaving the extra column and row untouched.
        m_Texture->SetSubImage(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), &image);
        return true;
    }
}
