#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace ZRenderer
{
    class ITexture2D;
}

namespace ZEngine
{
    class GlyphAtlasPage;
    class GlyphPageHolds;
    class ITextServices;
    struct GlyphBitmap;

    // How an insertion into the atlas went.
    enum class GlyphPlacement
    {
        Placed,
        TooLarge, // wider or taller than a page: it never fits
        NoRoom,   // every page is full and all are in use: it may fit later
    };

    // Every glyph bitmap of every font, on shared 1024 x 1024 luminance-alpha
    // pages, so text draws from a few large textures. The atlas holds at most
    // a budget of pages: when it is reached, a page that no label draws from
    // (and that the layout under way has not used) is given back and its
    // glyphs are forgotten by their fonts, which render them again when they
    // are next asked for. When every page is in use, the glyph finds no room
    // and draws nothing until room comes free. Owned by the application.
    class GlyphAtlas
    {
    public:
        static constexpr unsigned PageSize = 1024;
        // 32 pages of 2 MB each (luminance and alpha, one byte each): 64 MB
        // of texture. Ordinary texts use one or two pages; a screen filled
        // with glyphs of any size the fonts allow needs far fewer than this.
        static constexpr std::size_t DefaultPageBudget = 32;

        explicit GlyphAtlas(ITextServices* application, std::size_t pageBudget = DefaultPageBudget);
        ~GlyphAtlas();
        GlyphAtlas(const GlyphAtlas&) = delete;
        GlyphAtlas& operator=(const GlyphAtlas&) = delete;

        // Places the bitmap on the newest page with room (older pages are
        // tried too, so small glyphs fill their gaps), or on a new page.
        // texture receives the page's texture; rect is written only when the
        // bitmap was placed. Returns whether it was placed.
        bool Insert(const GlyphBitmap& bitmap, ZRenderer::ITexture2D*& texture, float (&rect)[4]);
        // Insert, telling why a bitmap was not placed.
        GlyphPlacement Place(const GlyphBitmap& bitmap, ZRenderer::ITexture2D*& texture, float (&rect)[4]);

        // A glyph on this page was asked for: the page is the last to be given
        // back, and not at all during the layout pass under way.
        void Touch(const ZRenderer::ITexture2D* page);

        // While a pass is open, every page a glyph was placed on or asked for
        // stays, so a layout never loses the glyphs it has already taken.
        // Passes nest; the outermost one counts. A null atlas is allowed.
        class LayoutPass
        {
        public:
            explicit LayoutPass(GlyphAtlas* atlas);
            ~LayoutPass();
            LayoutPass(const LayoutPass&) = delete;
            LayoutPass& operator=(const LayoutPass&) = delete;

        private:
            GlyphAtlas* m_Atlas;
        };

        // Whether a glyph could find room now: the budget is not reached or
        // some page has no label drawing from it.
        bool MayHaveRoom() const;

        // The ledger labels record the pages they draw from in.
        const std::shared_ptr<GlyphPageHolds>& GetHolds() const { return m_Holds; }
        unsigned GetRoomSerial() const;

        ZRenderer::ITexture2D* GetPageTexture(std::size_t index) const;
        std::size_t GetPageCount() const { return m_Pages.size(); }
        std::size_t GetPageBudget() const { return m_PageBudget; }

    private:
        struct Entry
        {
            std::unique_ptr<GlyphAtlasPage> page;
            std::uint64_t lastUse = 0;
        };

        bool GiveBackOnePage();

        ITextServices* m_Application;
        std::size_t m_PageBudget;
        std::vector<Entry> m_Pages;
        std::shared_ptr<GlyphPageHolds> m_Holds;
        std::uint64_t m_Clock = 0;
        std::uint64_t m_PassStart = 0;
        unsigned m_PassDepth = 0;
        std::size_t m_LastTouched = 0;
    };
}
