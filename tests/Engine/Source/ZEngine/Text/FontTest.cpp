/*
 * Tests Font without graphics, covering its cache, its glyph records, text measuring and how it
 * refuses bad input. Font::Get hands out fonts from a static cache keyed on file and size, which
 * each test empties in TearDown. Glyph boxes are checked against reference FreeType loads.
 * Measurements are checked against sums built from those same glyph records. Load failures are
 * checked by their exception text and by the log lines that name the file.
 */
#include "TextTestSupport.h"

#include "TestFolders.h"
#include "WatchedFifo.h"

#include "ZEngine/Text/Font.h"
#include "ZUtil/Exceptions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

using namespace ZEngine;
using TextTest::FontPath;
using testing::HasSubstr;

// A font that fails to close its face logs it: a throwing destructor would end the program.
static_assert(std::is_nothrow_destructible_v<Font>);

namespace
{
    // Fonts without an atlas: metrics and measuring need no graphics.
    class FontTest : public testing::Test
    {
    protected:
        // The cache keeps fonts alive that were made with this fixture's services, so it is
        // cleared before those services are destroyed.
        void TearDown() override { Font::ClearCache(); }
        TextTest::Services services;
    };
}

TEST_F(FontTest, CacheHandsOutOneFontPerFileAndSizeWhateverTheFallback)
{
    auto a = Font::Get(&services, FontPath("Vera"), 20);
    EXPECT_EQ(Font::Get(&services, FontPath("Vera"), 20), a);
    EXPECT_NE(Font::Get(&services, FontPath("Vera"), 21), a);

    auto fallback = Font::Get(&services, FontPath("DejaVuSans"), 20);
    // The file and size are already cached, so the cached font comes back as it is and the
    // fallback passed here is dropped.
    auto again = Font::GetWithFallback(&services, FontPath("Vera"), 20, fallback);
    EXPECT_EQ(again, a);
    EXPECT_NE(again->GetGlyph(0x416).advance, fallback->GetGlyph(0x416).advance) << "no fallback was attached later";

    std::weak_ptr<Font> weak = a;
    a.reset();
    again.reset();
    // Both local pointers are gone, so only the cache's reference keeps the font alive until
    // ClearCache.
    EXPECT_FALSE(weak.expired()) << "the cache holds its fonts";
    Font::ClearCache();
    EXPECT_TRUE(weak.expired());
}

TEST_F(FontTest, GlyphsAndLineMetricsAgreeWithFreeType)
{
    auto font = Font::Get(&services, FontPath("VeraBd"), 24);
    for (std::uint32_t c : {0x41u, 0x67u, 0x6Au, 0x31u, 0xE9u})
    {
        const TextTest::ReferenceGlyph ref = TextTest::LoadReferenceGlyph("VeraBd", 24, c);
        const Glyph& g = font->GetGlyph(c);
        EXPECT_EQ(g.x0, ref.left) << c;
        EXPECT_EQ(g.x1, ref.left + static_cast<int>(ref.width)) << c;
        // Boxes use y up with the baseline at zero. The bottom edge is the bitmap top minus its
        // rows, so top 17 with 24 rows gives y0 = -7.
        EXPECT_EQ(g.y0, ref.top - static_cast<int>(ref.rows)) << c;
        EXPECT_EQ(g.y1, ref.top) << c;
        EXPECT_EQ(g.advance, ref.advance) << c;
        EXPECT_EQ(&font->GetGlyph(c), &g) << "records are kept, not reloaded";
    }
    EXPECT_GT(font->GetLineHeight(), 24.0f);
    EXPECT_GT(font->GetAscender(), 0.0f);
    EXPECT_LT(font->GetDescender(), 0.0f);
    // No kerning is applied between this pair, so the expected value is exactly zero.
    EXPECT_EQ(font->GetKerning('A', 'V'), 0.0f);
}

TEST_F(FontTest, MeasuresFromFirstGlyphToRightEdgeOfLastDrawnGlyph)
{
    auto font = Font::Get(&services, FontPath("Vera"), 32);
    const Glyph& A = font->GetGlyph('A');
    const Glyph& B = font->GetGlyph('B');
    const Glyph& space = font->GetGlyph(' ');
    // Measuring starts at A's left ink edge and ends at B's right ink edge, with B placed at
    // A.advance. For example, A.x0 = 1, A.advance = 22 and B.x1 = 20 give 41.
    const float ab = B.x1 - A.x0 + A.advance;

    EXPECT_FLOAT_EQ(font->MeasureText("AB", 1.0f), ab);
    EXPECT_FLOAT_EQ(font->MeasureText("AB", 0.5f), ab * 0.5f);
    // The |h| span halves everything after it, and |f| returns to full size. In the next case only
    // A's offset and advance are halved, while B is at full size.
    EXPECT_FLOAT_EQ(font->MeasureText("|h|AB", 1.0f), ab * 0.5f);
    EXPECT_FLOAT_EQ(font->MeasureText("|h|A|f|B", 1.0f), B.x1 - A.x0 * 0.5f + A.advance * 0.5f);
    // Unknown and empty tags, colour spans, trailing spaces and a picture tag all leave the width
    // unchanged.
    for (const char* same : {"|x|AB", "||AB", "A|FF0000|B", "AB  ", "AB|g:star|"})
        EXPECT_FLOAT_EQ(font->MeasureText(same, 1.0f), ab) << same;
    EXPECT_EQ(font->MeasureText("   ", 1.0f), 0.0f);
    EXPECT_EQ(font->MeasureText("", 1.0f), 0.0f);

    // A no-break space is measured as a drawn character with a space's record.
    EXPECT_EQ(&font->GetGlyph(160), &space);
    // The no-break space counts as drawn, so its own x1 ends the text, unlike the trailing spaces
    // above.
    EXPECT_FLOAT_EQ(font->MeasureText("AB\xC2\xA0", 1.0f), -A.x0 + A.advance + B.advance + space.x1);

    // A lone continuation byte is a character of its own value (U+0080).
    EXPECT_FLOAT_EQ(font->MeasureText("A\x80" "B", 1.0f), font->MeasureText("A\xC2\x80" "B", 1.0f));
}

TEST_F(FontTest, MissingCodepointsComeFromTheFallbackOrTheMissingGlyphShape)
{
    auto fallback = Font::Get(&services, FontPath("DejaVuSans"), 20);
    auto withFallback = Font::GetWithFallback(&services, FontPath("Vera"), 20, fallback);
    auto alone = Font::Get(&services, FontPath("VeraMono"), 20);

    const std::uint32_t zhe = 0x416; // Cyrillic: in DejaVu, not in Vera
    const Glyph& fromFallback = withFallback->GetGlyph(zhe);
    const Glyph& original = fallback->GetGlyph(zhe);
    // The record comes from the fallback font, including its atlas texture and texture
    // coordinates.
    EXPECT_EQ(fromFallback.advance, original.advance);
    EXPECT_EQ(fromFallback.x1, original.x1);
    EXPECT_EQ(fromFallback.texture, original.texture);
    EXPECT_EQ(fromFallback.s1, original.s1);

    const Glyph& missing = alone->GetGlyph(zhe);
    EXPECT_GT(missing.advance, 0.0f) << "the face's missing-glyph shape takes room";
}

TEST_F(FontTest, MissingFilesAndUnusableSizesThrowAndAreLoggedByName)
{
    TextTest::LogCapture log;
    const std::wstring missing = FontPath("NoSuchFace");
    try
    {
        Font::Get(&services, missing, 20);
        FAIL() << "no exception";
    }
    catch (const ZUtil::FreeTypeException& e)
    {
        EXPECT_THAT(e.what(), HasSubstr("Failed to open font file."));
        EXPECT_THAT(e.what(), HasSubstr("ZEngine/Font"));
    }
    // The log names the missing file.
    EXPECT_TRUE(log.Contains("NoSuchFace.ttf"));
    // The failed open left nothing cached, so a second request throws again.
    EXPECT_THROW(Font::Get(&services, missing, 20), ZUtil::FreeTypeException) << "a failure is not cached";

    for (int size : {0, -5, 100000})
    {
        try
        {
            Font::Get(&services, FontPath("Vera"), size);
            FAIL() << "size " << size << " accepted";
        }
        catch (const ZUtil::FreeTypeException& e)
        {
            EXPECT_THAT(e.what(), HasSubstr("Failed to set pixel sizes."));
        }
        // Each rejected size is written into the log.
        EXPECT_TRUE(log.Contains("pixel size " + std::to_string(size)));
    }

    // A file that is no font at all.
    const std::filesystem::path junk = FenmoorTest::MakeTempDir("font") / "Junk.ttf";
    FenmoorTest::WriteFile(junk, "not a font");
    const std::string junkPath = junk.string();
    // Constructing Font directly bypasses the cache. The wide path is copied byte by byte, which
    // keeps it intact only for ASCII paths.
    EXPECT_THROW(Font(&services, std::wstring(junkPath.begin(), junkPath.end()), 20, nullptr), ZUtil::FreeTypeException);

    // A FIFO, which FreeType would wait on for ever, and a folder: refused
    // in one warning naming the file and why.
    FenmoorTest::WatchedFifo fifo(junk.parent_path() / "Fifo.ttf");
    std::filesystem::create_directory(junk.parent_path() / "Folder.ttf");
    // Both entries are refused before any open is attempted, and the warning quotes the file name
    // and says what kind of entry it is.
    for (const auto& [name, kind] : {std::pair{"Fifo.ttf", "a FIFO"}, std::pair{"Folder.ttf", "a folder"}})
    {
        TextTest::LogCapture refusal;
        const std::string path = (junk.parent_path() / name).string();
        EXPECT_THROW(Font(&services, std::wstring(path.begin(), path.end()), 20, nullptr), ZUtil::FreeTypeException);
        EXPECT_TRUE(refusal.Contains(std::string("\"") + name + "\" in ")) << name;
        EXPECT_TRUE(refusal.Contains(std::string("not a regular file (") + kind + ")")) << name;
    }
    // No reader ever blocked on the FIFO.
    EXPECT_FALSE(fifo.ReaderWaited());
}

TEST_F(FontTest, ALineMeasuredPieceByPieceMeasuresAsTheWholeLine)
{
    auto font = Font::Get(&services, FontPath("DejaVuSans"), 20);
    const std::vector<std::vector<std::string>> lines = {
        {"one", " ", "two"},
        {"  ", "lead"},
        {"|h|small", " ", "|f|big", "  ", "|FF0000|red"},
        {"\xE6\x97\xA5", "\xE6\x9C\xAC", " ", "A\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA"},
        {"trail", "   "},
        {"   ", "|h|"},
    };
    for (const auto& pieces : lines)
    {
        // The LineMeasure carries scale, spans and pending spaces from one MeasureMore call to the
        // next. For example, |h| in one piece still halves the next piece, and trailing spaces
        // count only once drawn text follows them.
        Font::LineMeasure measure(0.5f);
        std::string whole;
        for (const std::string& piece : pieces)
        {
            whole += piece;
            // Equal to the last bit: the block wraps by comparing these.
            EXPECT_EQ(font->MeasureMore(measure, piece), font->MeasureText(whole, 0.5f)) << whole;
        }
    }
}
