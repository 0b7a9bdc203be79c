#include "ZEngine/Text/Font.h"

#include "ZEngine/Text/FontCacheKey.h"
#include "ZEngine/Text/GlyphAtlas.h"
#include "ZEngine/Text/GlyphBitmap.h"
#include "ZEngine/Text/ITextServices.h"
#include "ZEngine/Text/MarkupWalk.h"
#include "ZLog/Log.h"
#include "ZUtil/DataFile.h"
#include "ZUtil/Exceptions.h"
#include "ZUtil/PathHelpers.h"
#include "ZUtil/ShownText.h"
#include "ZUtil/Throw.h"
#include "ZUtil/Utf8.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace ZEngine
{
    namespace
    {
        const char* const SourceName = "ZEngine/Font";

        // Larger glyphs could never be placed on an atlas page.
        constexpr int MaxPixelSize = 1024;

        FT_Library g_FreeType = nullptr; // one per process, never released

        using FontCache = std::unordered_map<FontCacheKey, std::shared_ptr<Font>, FontCacheKeyHash>;
        // Never destroyed, so that owners destroyed during static destruction
        // (after a function-local cache would be gone) can still clear it.
        FontCache& Cache()
        {
            static FontCache* cache = new FontCache;
            return *cache;
        }

        // A font's path as a warning shows it: the file's name comes from
        // data (a face a level asks for), so it is quoted as data is, apart
        // from the folder, which would use up the length a name is given.
        std::string ShownPath(const std::string& file)
        {
            const std::size_t slash = file.rfind('/');
            if (slash == std::string::npos)
                return ZUtil::QuoteDataName(file);
            return ZUtil::QuoteDataName(file.substr(slash + 1)) + " in " +
                   ZUtil::ShowDataName(file.substr(0, slash + 1));
        }

        // Every constructed font, so that the atlas can make them all forget a
        // page it gives back. Never destroyed, like the cache.
        std::vector<Font*>& LiveFonts()
        {
            static auto* fonts = new std::vector<Font*>;
            return *fonts;
        }

        void Warn(const std::string& message)
        {
            ZLog::Log::GetInstance()->Write(ZLog::LOG_WARNING, "Font", message);
        }
    }

    std::shared_ptr<Font> Font::Get(ITextServices* application, const std::wstring& path, int pixelSize)
    {
        return GetWithFallback(application, path, pixelSize, nullptr);
    }

    std::shared_ptr<Font> Font::GetWithFallback(ITextServices* application, const std::wstring& path, int pixelSize,
                                                std::shared_ptr<Font> fallback)
    {
        FontCacheKey key(path, pixelSize);
        FontCache& cache = Cache();
        auto it = cache.find(key);
        if (it != cache.end())
            return it->second;
        auto font = std::make_shared<Font>(application, path, pixelSize, std::move(fallback));
        cache.emplace(std::move(key), font);
        return font;
    }

    void Font::ClearCache()
    {
        // Move the fonts out first: a font's destructor must not run while the
        // map is being modified.
        FontCache old;
        old.swap(Cache());
    }

    void Font::ReleaseUnused() {}

    void Font::ForgetAtlasPage(const ZRenderer::ITexture2D* page)
    {
        if (!page)
            return;
        for (Font* font : LiveFonts())
        {
            for (auto& entry : font->m_Glyphs)
            {
                Glyph& glyph = entry.second;
                if (glyph.texture != page)
                    continue;
                // Records are changed in place: layouts keep pointers to them.
                glyph.texture = nullptr;
                glyph.s0 = glyph.t0 = glyph.s1 = glyph.t1 = 0;
                // Any room serial from before the page went back differs
                // from the one after, so the glyph is rendered again when
                // next asked for.
                GlyphAtlas* atlas = font->m_Application ? font->m_Application->GetGlyphAtlas() : nullptr;
                font->m_WaitingForRoom[&glyph] = atlas ? atlas->GetRoomSerial() : 0;
            }
        }
    }

    Font::Font(ITextServices* application, const std::wstring& path, int pixelSize, std::shared_ptr<Font> fallback)
        : m_Application(application), m_Fallback(std::move(fallback)), m_Path(path), m_PixelSize(pixelSize)
    {
        if (!g_FreeType && FT_Init_FreeType(&g_FreeType) != 0)
        {
            g_FreeType = nullptr;
            ZUtil::Throw<ZUtil::FreeTypeException>(SourceName, 86, "Failed to init FreeType");
        }

        const std::string file = ZUtil::ToShortPathUtf8(path);
        // FreeType would wait in open() on a FIFO for ever.
        if (const std::string refused = file.empty() ? std::string() : ZUtil::CheckDataFile(file); !refused.empty())
        {
            Warn("Cannot open font file " + ShownPath(file) + ": it is " + refused);
            ZUtil::Throw<ZUtil::FreeTypeException>(SourceName, 103, "Failed to open font file.");
        }
        const FT_Error openError = file.empty() ? FT_Err_Cannot_Open_Resource : FT_New_Face(g_FreeType, file.c_str(), 0, &m_Face);
        if (openError != 0)
        {
            m_Face = nullptr;
            Warn("Cannot open font file " + ShownPath(file.empty() ? ZUtil::ToUtf8(path) : file) + " (FreeType error " +
                 std::to_string(openError) + (file.empty() ? ", no such file)" : ")"));
            ZUtil::Throw<ZUtil::FreeTypeException>(SourceName, 103, "Failed to open font file.");
        }

        // A size FreeType would accept but no atlas page could hold (or a
        // negative one, which FreeType reads as a huge unsigned size) is
        // refused before any glyph is rendered.
        const bool sizeOk = pixelSize >= 1 && pixelSize <= MaxPixelSize;
        if (!sizeOk || FT_Set_Pixel_Sizes(m_Face, 0, static_cast<FT_UInt>(pixelSize)) != 0)
        {
            FT_Done_Face(m_Face);
            m_Face = nullptr;
            Warn("Font " + ShownPath(file) + " cannot be used at pixel size " + std::to_string(pixelSize) + " (1 to " +
                 std::to_string(MaxPixelSize) + " allowed)");
            ZUtil::Throw<ZUtil::FreeTypeException>(SourceName, 107, "Failed to set pixel sizes.");
        }

        const FT_Size_Metrics& metrics = m_Face->size->metrics;
        m_LineHeight = static_cast<float>(metrics.height) / 64.0f;
        m_Ascender = static_cast<float>(metrics.ascender) / 64.0f;
        m_Descender = static_cast<float>(metrics.descender) / 64.0f;
        LiveFonts().push_back(this);
    }

    Font::~Font()
    {
        std::vector<Font*>& fonts = LiveFonts();
        fonts.erase(std::remove(fonts.begin(), fonts.end(), this), fonts.end());
        // A destructor that throws ends the program: the failure is only logged.
        if (m_Face && FT_Done_Face(m_Face) != 0)
            ZLog::Log::GetInstance()->Write(ZLog::LOG_ERROR, "",
                                            ZUtil::MakeLocatedMessage(SourceName, 117, "Freetype failed to close font."));
    }

    float Font::GetKerning(std::int32_t, std::uint32_t) const { return 0.0f; }

    const Glyph& Font::GetGlyph(std::uint32_t codepoint)
    {
        if (codepoint == 160)
            codepoint = 32;
        auto it = m_Glyphs.find(codepoint);
        if (it != m_Glyphs.end())
        {
            const Glyph& glyph = it->second;
            GlyphAtlas* atlas = m_Application ? m_Application->GetGlyphAtlas() : nullptr;
            if (!atlas)
                return glyph;
            // While placement is deferred, asking for a glyph says nothing
            // about which glyphs matter most: pages are not touched, and a
            // glyph waiting for room is tried again when it is placed.
            if (glyph.texture)
            {
                if (!m_DeferPlacement)
                    atlas->Touch(glyph.texture);
                return glyph;
            }
            if (m_Deferred.count(&glyph) != 0)
            {
                if (!m_DeferPlacement)
                    PlaceDeferred(glyph);
                return glyph;
            }
            auto waiting = m_WaitingForRoom.find(&glyph);
            if (waiting == m_WaitingForRoom.end())
                return glyph;
            // Tried again from the anchor outwards only when it can succeed:
            // a label that holds every page is laid out again (a colour
            // changes) without rendering what waits.
            if (m_DeferPlacement && atlas->MayHaveRoom())
            {
                m_WaitingForRoom.erase(waiting);
                m_Deferred[&glyph] = codepoint;
                return glyph;
            }
            if (waiting->second == atlas->GetRoomSerial())
                return glyph;
        }
        LoadGlyph(codepoint);
        it = m_Glyphs.find(codepoint);
        return it != m_Glyphs.end() ? it->second : Glyph::Empty();
    }

    bool Font::IsWaitingForRoom(const Glyph& glyph) const { return m_WaitingForRoom.count(&glyph) != 0; }

    void Font::PlaceDeferred(const Glyph& glyph)
    {
        if (glyph.texture)
        {
            // Placed already: its page is kept for the layout under way.
            if (GlyphAtlas* atlas = m_Application ? m_Application->GetGlyphAtlas() : nullptr)
                atlas->Touch(glyph.texture);
            return;
        }
        auto it = m_Deferred.find(&glyph);
        if (it == m_Deferred.end())
            return;
        const std::uint32_t codepoint = it->second;
        const bool deferring = m_DeferPlacement;
        m_DeferPlacement = false;
        LoadGlyph(codepoint);
        m_DeferPlacement = deferring;
    }

    void Font::WaitForRoom(const Glyph& glyph, bool waiting)
    {
        GlyphAtlas* atlas = m_Application ? m_Application->GetGlyphAtlas() : nullptr;
        if (waiting && atlas)
            m_WaitingForRoom[&glyph] = atlas->GetRoomSerial();
        else
            m_WaitingForRoom.erase(&glyph);
    }

    void Font::LoadGlyph(std::uint32_t codepoint)
    {
        const FT_UInt index = FT_Get_Char_Index(m_Face, codepoint);
        if (index == 0 && m_Fallback)
        {
            // The record is copied so the bitmap stays where the fallback put it.
            const Glyph& borrowed = m_Fallback->GetGlyph(codepoint);
            Glyph& glyph = m_Glyphs[codepoint];
            glyph = borrowed;
            WaitForRoom(glyph, m_Fallback->IsWaitingForRoom(borrowed));
            return;
        }
        if (FT_Load_Glyph(m_Face, index, FT_LOAD_RENDER) != 0)
            return;

        const FT_GlyphSlot slot = m_Face->glyph;
        const FT_Bitmap& ft = slot->bitmap;
        GlyphBitmap bitmap;
        bitmap.rows = ft.rows;
        bitmap.width = ft.width;
        bitmap.pitch = ft.pitch;
        bitmap.buffer = ft.buffer;
        bitmap.pixelMode = ft.pixel_mode;

        Glyph glyph;
        float rect[4] = {0, 0, 0, 0};
        GlyphAtlas* atlas = m_Application ? m_Application->GetGlyphAtlas() : nullptr;
        // A bitmap the atlas could not place keeps no texture, so its quad
        // samples nothing that another glyph put on the page.
        GlyphPlacement placement = GlyphPlacement::Placed;
        const bool defer = atlas && m_DeferPlacement;
        if (atlas && !defer)
            placement = atlas->Place(bitmap, glyph.texture, rect);
        if (defer || placement != GlyphPlacement::Placed)
            glyph.texture = nullptr;
        if (placement == GlyphPlacement::TooLarge && !m_TooLargeReported)
        {
            m_TooLargeReported = true;
            Warn("Font " + ShownPath(ZUtil::ToShortPathUtf8(m_Path)) + " at pixel size " + std::to_string(m_PixelSize) +
                 " has glyphs larger than a glyph atlas page (" + std::to_string(GlyphAtlas::PageSize) + " x " +
                 std::to_string(GlyphAtlas::PageSize) + "), the first of " + std::to_string(bitmap.width) + " x " +
                 std::to_string(bitmap.rows) + " pixels: they are not drawn");
        }
        glyph.s0 = rect[0];
        glyph.t0 = rect[1];
        glyph.s1 = rect[2];
        glyph.t1 = rect[3];
        glyph.x0 = static_cast<float>(slot->bitmap_left);
        glyph.x1 = static_cast<float>(slot->bitmap_left + static_cast<FT_Int>(ft.width));
        glyph.y0 = static_cast<float>(slot->bitmap_top - static_cast<FT_Int>(ft.rows));
        glyph.y1 = static_cast<float>(slot->bitmap_top);
        glyph.advance = static_cast<float>(slot->metrics.horiAdvance) / 64.0f;
        if (codepoint == 31)
            glyph.advance *= 0.5f;
        // Assigned in place: a record laid out before keeps its address.
        Glyph& stored = m_Glyphs[codepoint];
        stored = glyph;
        WaitForRoom(stored, !defer && placement == GlyphPlacement::NoRoom);
        if (defer)
            m_Deferred[&stored] = codepoint;
        else
            m_Deferred.erase(&stored);
    }

    float Font::MeasureText(const std::string& text, float scale)
    {
        LineMeasure measure(scale);
        return MeasureMore(measure, text);
    }

    float Font::MeasureMore(LineMeasure& measure, std::string_view text)
    {
        float& pen = measure.pen;
        float& width = measure.width;
        float& current = measure.current;
        std::int64_t& previous = measure.previous;
        WalkMarkup(
            text,
            [&](std::uint32_t c) {
                const Glyph& g = GetGlyph(c);
                if (previous > 0)
                    pen += GetKerning(static_cast<std::int32_t>(previous), c) * current;
                if (c != 32 && c != 31)
                {
                    if (previous < 0)
                        pen = -g.x0 * current;
                    width = g.x1 * current + pen;
                }
                pen += c == 31 ? g.advance * 0.5f * current : g.advance * current;
                previous = c;
            },
            [&](std::string_view name, bool) {
                if (name == "h")
                    current = measure.scale * 0.5f;
                else if (name == "f")
                    current = measure.scale;
            });
        return width;
    }

    void Font::PreloadGlyphs(const std::string& text)
    {
        WalkMarkup(text, [&](std::uint32_t c) { GetGlyph(c); }, [](std::string_view, bool) {});
    }
}
