#pragma once
#include "ZEngine/Text/Glyph.h"

#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <string>
#include <string_view>

struct FT_FaceRec_;

namespace ZEngine
{
    class ITextServices;

    // One TrueType face at one pixel size. Turns codepoints into glyph records
    // (bitmaps in the application's glyph atlas), keeps them for the font's
    // life and measures text. Fonts are shared through a process-wide cache
    // keyed by file and size. Main thread only.
    class Font
    {
    public:
        static std::shared_ptr<Font> Get(ITextServices* application, const std::wstring& path, int pixelSize);
        // The cached font when there is one, whatever fallback it was made with.
        static std::shared_ptr<Font> GetWithFallback(ITextServices* application, const std::wstring& path, int pixelSize,
                                                     std::shared_ptr<Font> fallback);
        static void ClearCache();
        static void ReleaseUnused();
        // The glyph atlas is giving the page back: every live font forgets
        // the bitmaps it had there (the records stay, without a texture, and
        // are rendered again when next asked for).
        static void ForgetAtlasPage(const ZRenderer::ITexture2D* page);

        // Throws ZUtil::FreeTypeException when FreeType, the file or the size fails.
        Font(ITextServices* application, const std::wstring& path, int pixelSize, std::shared_ptr<Font> fallback);
        ~Font();
        Font(const Font&) = delete;
        Font& operator=(const Font&) = delete;

        // Never fails: a glyph that cannot be loaded is Glyph::Empty(). A
        // glyph the atlas had no room for has its metrics but no texture; it
        // is tried again once room may have come free.
        const Glyph& GetGlyph(std::uint32_t codepoint);
        // The record (one this font handed out) is drawable but waits for
        // room in the glyph atlas.
        bool IsWaitingForRoom(const Glyph& glyph) const;
        // While placement is deferred, a glyph rendered for the first time
        // (or waiting for room) gets its metrics but no place in the atlas,
        // and glyphs asked for do not keep their pages; PlaceDeferred (or the
        // next GetGlyph once placement is no longer deferred) places one, or
        // keeps its page when it has one. A label whose text may not fit
        // places the glyphs nearest its anchor, the ones most likely on
        // screen, first.
        void SetPlacementDeferred(bool deferred) { m_DeferPlacement = deferred; }
        void PlaceDeferred(const Glyph& glyph);
        // Width of one line from the start of its first glyph to the right
        // edge of its last drawn glyph; markup spans take no room.
        float MeasureText(const std::string& text, float scale);

        // A line measured piece by piece: after each piece (whole characters
        // and whole spans) the width is what MeasureText gives for the pieces
        // joined, so a line that grows a word at a time costs its length to
        // measure, not its length times its words.
        struct LineMeasure
        {
            explicit LineMeasure(float scale) : scale(scale), current(scale) {}
            float scale;   // what the "f" span restores
            float current; // size now, after "h" and "f" spans
            float pen = 0;
            float width = 0;
            std::int64_t previous = -1;
        };
        // Adds text to the measure; returns the width so far.
        float MeasureMore(LineMeasure& measure, std::string_view text);
        void PreloadGlyphs(const std::string& text);

        float GetLineHeight() const { return m_LineHeight; }
        float GetAscender() const { return m_Ascender; }
        float GetDescender() const { return m_Descender; }
        float GetKerning(std::int32_t previous, std::uint32_t codepoint) const;

        const std::wstring& GetPath() const { return m_Path; }
        int GetPixelSize() const { return m_PixelSize; }

    private:
        void LoadGlyph(std::uint32_t codepoint);
        void WaitForRoom(const Glyph& glyph, bool waiting);

        ITextServices* m_Application;
        std::shared_ptr<Font> m_Fallback;
        std::wstring m_Path;
        int m_PixelSize;
        FT_FaceRec_* m_Face = nullptr;
        std::map<std::uint32_t, Glyph> m_Glyphs;
        // Records (their places in m_Glyphs never move) the atlas found no
        // room for, with the atlas's room serial when it said so.
        std::unordered_map<const Glyph*, unsigned> m_WaitingForRoom;
        // Records measured while placement was deferred, with their codepoints.
        std::unordered_map<const Glyph*, std::uint32_t> m_Deferred;
        bool m_DeferPlacement = false;
        // Glyphs too large for an atlas page are reported once for the font.
        bool m_TooLargeReported = false;
        float m_LineHeight = 0;
        float m_Descender = 0;
        float m_Ascender = 0;
    };
}
