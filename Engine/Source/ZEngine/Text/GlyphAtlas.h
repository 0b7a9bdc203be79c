#pragma once
#include <cstddef>
#include <memory>
#include <vector>

namespace ZRenderer
{
    class ITexture2D;
}

namespace ZEngine
{
    class GlyphAtlasPage;
    class ITextServices;
    struct GlyphBitmap;

    // Every glyph bitmap of every font, on shared 1024 x 1024 luminance-alpha
    // pages, so text draws from a few large textures. Pages are only added;
    // nothing is ever evicted. Owned by the application.
    class GlyphAtlas
    {
    public:
        static constexpr unsigned PageSize = 1024;

        explicit GlyphAtlas(ITextServices* application);
        ~GlyphAtlas();
        GlyphAtlas(const GlyphAtlas&) = delete;
        GlyphAtlas& operator=(const GlyphAtlas&) = delete;

        // Places the bitmap on the newest page with room (older pages are
        // tried too, so small glyphs fill their gaps), or on a new page.
        // texture receives the page's texture; rect is written only when the
        // bitmap was placed (a bitmap larger than a page never is). Returns
        // whether it was placed.
        bool Insert(const GlyphBitmap& bitmap, ZRenderer::ITexture2D*& texture, float (&rect)[4]);

        ZRenderer::ITexture2D* GetPageTexture(std::size_t index) const;
        std::size_t GetPageCount() const { return m_Pages.size(); }

    private:
        ITextServices* m_Application;
        std::vector<std::unique_ptr<GlyphAtlasPage>> m_Pages;
    };
}
