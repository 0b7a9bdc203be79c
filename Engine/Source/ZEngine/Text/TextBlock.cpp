/*
 * Wraps marked-up text to a width and stacks it as one Label per line. Layout takes the part of
 * the text that fits the character limit and walks its bytes with libunibreak's break classes. It
 * grows words and lines while the font's running measure fits m_WrapWidth, and hands each finished
 * line to AddLine, which records its cumulative spacing offset. Arrange then styles each line and
 * places it from those offsets, the anchor and the alignment. Setters of text, wrapping or stroke
 * call Layout, and those that only move or scale call Arrange; between BeginUpdate and EndUpdate
 * both only note that they are pending.
 */
#include "ZEngine/Text/TextBlock.h"

#include "ZEngine/Text/Font.h"
#include "ZEngine/Text/GlyphAtlas.h"
#include "ZEngine/Text/GlyphRoomWarning.h"
#include "ZEngine/Text/ITextServices.h"
#include "ZEngine/Text/Label.h"
#include "ZEngine/Text/LineBreaks.h"
#include "ZEngine/Text/TextCutWarning.h"
#include "ZEngine/Text/TextLimits.h"
#include "ZLog/Log.h"

#include <algorithm>

namespace ZEngine
{
    // A zero k gives an inverse scale of 0 rather than a division by zero. Layout runs at once, so
    // the block has lines and a height before any setter is called.
    TextBlock::TextBlock(ITextServices* application, std::shared_ptr<Font> font, float k)
        : m_Application(application), m_Font(std::move(font)), m_K(k), m_InverseScale(k != 0 ? 1.0f / k : 0.0f)
    {
        Layout();
    }

    TextBlock::~TextBlock() = default;

    std::uint32_t TextBlock::NextCharSkippingMarkup(const void* text, std::size_t length, std::size_t* pos)
    {
        return ZEngine::NextCharSkippingMarkup(text, length, pos);
    }

    void TextBlock::BeginUpdate() { m_Suspended = true; }

    // Layout ends in Arrange, so a pending layout also covers a pending arrange.
    void TextBlock::EndUpdate()
    {
        m_Suspended = false;
        if (m_LayoutPending)
            Layout();
        else if (m_ArrangePending)
            Arrange();
    }

    void TextBlock::Layout()
    {
        if (m_Suspended)
        {
            m_LayoutPending = true;
            return;
        }
        m_LayoutPending = false;
        // Lines are counted again from 0, but the Label objects in m_Lines are kept for AddLine to
        // reuse.
        m_LineCount = 0;
        ++m_LayoutCount;
        // Without a font there are no lines, and Arrange then sets the height to 0.
        if (!m_Font)
        {
            Arrange();
            return;
        }

        // Only what fits the character limit is broken into lines, and the
        // walk stops at the line limit: a text far beyond both costs no more
        // than one at the limits.
        // The glyphs measured here are the ones the lines draw: the atlas
        // keeps them for the whole layout.
        GlyphAtlas* atlas = m_Application ? m_Application->GetGlyphAtlas() : nullptr;
        GlyphAtlas::LayoutPass pass(atlas);
        const TextPrefix& fit = m_Fit;
        const std::string_view text = std::string_view(m_Text).substr(0, fit.bytes);
        ComputeLineBreaks(text, m_Language, m_Breaks);

        std::string line, spaces, word;
        // The width of line, kept as the line grows: measuring each
        // candidate line from its start would cost its length for every word.
        Font::LineMeasure lineMeasure(m_InverseScale);
        // This is the spacing the next added line gets: line spacing after a wrap, and paragraph
        // or line spacing after a mandatory break.
        float factor = m_LineSpacing;
        bool noBreak = false;
        bool full = false;
        // At MaxTextLines the line is dropped and full is set, which ends the loop below and makes
        // breakAfter return early.
        const auto addLine = [&](const std::string& lineText, float lineFactor) {
            full = m_LineCount >= MaxTextLines;
            if (!full)
                AddLine(lineText, lineFactor);
            return !full;
        };

        // A break may follow byte b (of break class v): the word ends, goes
        // on the line or starts the next one, and a mandatory break closes
        // the line.
        const auto breakAfter = [&](unsigned char b, int v) {
            // White space never enters a word. A zero byte is the marker used to flush at an
            // unclosed span and adds nothing.
            const bool white = IsWhiteSpaceByte(b);
            if (!white && b != 0)
                word += static_cast<char>(b);
            if (!word.empty())
            {
                // The probe measures the line plus its pending spaces plus the word on a copy. If
                // that passes the wrap width, the line is added and the word starts the next one,
                // with its pending spaces dropped; a word wider than the wrap width on its own is
                // never split.
                Font::LineMeasure probe = lineMeasure;
                m_Font->MeasureMore(probe, spaces);
                if (m_Font->MeasureMore(probe, word) > m_WrapWidth)
                {
                    if (!line.empty() && !addLine(line, factor))
                        return;
                    // After the swap, word holds the old line, which the clear below discards; the
                    // new line is then measured from its start.
                    line.swap(word);
                    lineMeasure = Font::LineMeasure(m_InverseScale);
                    m_Font->MeasureMore(lineMeasure, line);
                    factor = m_LineSpacing;
                }
                else
                {
                    line.append(spaces).append(word);
                    lineMeasure = probe;
                }
                spaces.clear();
                word.clear();
            }
            // Spaces after a word wait to be measured in front of the next word; a newline never
            // joins them.
            if (white && b != '\n')
                spaces += static_cast<char>(b);
            if (v == LineBreakMust)
            {
                if (!addLine(line, factor))
                    return;
                line.clear();
                lineMeasure = Font::LineMeasure(m_InverseScale);
                // Two or more white-space bytes pending at a mandatory break make the next line
                // follow at line spacing. So "a  \nb" puts b at line spacing, while "a\nb" puts it
                // at paragraph spacing.
                factor = spaces.size() >= 2 ? m_LineSpacing : m_ParagraphSpacing;
                spaces.clear();
            }
        };

        const std::size_t n = text.size();
        for (std::size_t i = 0; i < n && !full; ++i)
        {
            const auto b = static_cast<unsigned char>(text[i]);
            // A span is copied whole into the current word, so the line's label still reads the
            // markup. libunibreak skipped these bytes, so they keep the inside-character class,
            // and the span normally stays joined to the character after it.
            if (b == '|')
            {
                word += '|';
                const std::size_t nameStart = i + 1;
                std::size_t j = nameStart;
                while (j < n && text[j] != '|')
                    ++j;
                const std::string_view name = text.substr(nameStart, j - nameStart);
                word.append(name);
                // A nobrk span turns every allowed break into none until a brk span.
                if (name == "nobrk")
                    noBreak = true;
                else if (name == "brk")
                    noBreak = false;
                if (j >= n)
                {
                    // The unclosed span ends the text; what came before it is
                    // still shown (the span itself never is).
                    if (!m_UnclosedSpanWarned)
                        ZLog::Log::GetInstance()->Write(ZLog::LOG_WARNING, "TextBlock",
                                                        "Unclosed markup span in text block text: the rest of the text is not shown");
                    m_UnclosedSpanWarned = true;
                    // This removes the "|" and the name just appended. For a word "ab|ff0" with
                    // name "ff0", 1 + 3 bytes go, leaving "ab".
                    word.resize(word.size() - (1 + j - nameStart));
                    // The last word and line are flushed as a final line, as at a mandatory break.
                    if (!word.empty() || !line.empty())
                        breakAfter(0, LineBreakMust);
                    break;
                }
                // The loop goes on at the closing bar, whose break class decides the break below.
                i = j;
            }

            int v = m_Breaks[i];
            // A space that libunibreak marks as no break still allows one, unless a nobrk span is
            // in force.
            if (b == ' ' && v == LineBreakNone)
                v = LineBreakAllowed;
            if (noBreak && v == LineBreakAllowed)
                v = LineBreakNone;
            if (v == LineBreakNone || v == LineBreakInsideChar)
                word += static_cast<char>(b);
            else
                breakAfter(b, v);
        }
        // Each kind of warning is given once per text, because SetText clears the flags.
        if ((full || !fit.whole) && !m_CutWarned)
        {
            if (full)
                WarnTextCut("TextBlock", m_Owner, m_Text, TextLimit::Lines, MaxTextLines);
            else
                WarnTextCut("TextBlock", m_Owner, m_Text, TextLimit::Characters, fit.characters);
            m_CutWarned = true;
        }
        // Lines left over from a longer text let go of their atlas pages.
        for (std::size_t i = m_LineCount; i < m_Lines.size(); ++i)
            m_Lines[i]->SetText(std::string());
        Arrange();
        // The lines are laid out as they are arranged.
        std::size_t withoutRoom = 0;
        // Glyphs without room are counted only after Arrange, which finishes the lines' layout.
        for (unsigned i = 0; i < m_LineCount; ++i)
            withoutRoom += m_Lines[i]->GetGlyphsWithoutRoom();
        if (withoutRoom > 0 && !m_RoomWarned && atlas)
        {
            WarnGlyphsWithoutRoom("TextBlock", m_Owner, m_Text, withoutRoom, atlas->GetPageBudget());
            m_RoomWarned = true;
        }
    }

    void TextBlock::AddLine(const std::string& text, float factor)
    {
        const unsigned index = m_LineCount;
        // Line labels are reused by index. A new one gets the block's glyph provider and takes its
        // starting style from the line before, a link fixed when the label is made.
        if (m_Lines.size() <= index)
        {
            auto label = std::make_unique<Label>(m_Application, m_Font, m_K, false);
            // The block adds up the lines' counts and warns once by itself.
            label->SetWarnsOfMissingRoom(false);
            label->SetGlyphProvider(m_GlyphProvider);
            if (index > 0)
                label->SetStyleSource(m_Lines[index - 1].get());
            m_Lines.push_back(std::move(label));
        }
        if (m_LineOffsets.size() <= index)
            m_LineOffsets.push_back(0);
        Label& label = *m_Lines[index];
        // The label is left in update here; Arrange, which Layout calls after the last line, sets
        // its styling and calls EndUpdate.
        label.BeginUpdate();
        label.SetText(text);
        // Laid out again even when its text is unchanged: the markup state it
        // starts with comes from the line before, which may have changed.
        label.Layout();
        // Offsets add up the spacing factors: factors 1, 1 and 1.5 give offsets 1, 2 and 3.5.
        m_LineOffsets[index] = index == 0 ? factor : m_LineOffsets[index - 1] + factor;
        m_LineCount = index + 1;
    }

    void TextBlock::Arrange()
    {
        if (m_Suspended)
        {
            m_ArrangePending = true;
            return;
        }
        m_ArrangePending = false;
        if (m_LineCount == 0)
        {
            // An empty block is as high as its text: nothing.
            m_Height = 0;
            return;
        }
        const float lineHeight = m_Font->GetLineHeight();
        const float last = m_LineOffsets[m_LineCount - 1];
        // The height is the last offset in unscaled line heights, so offsets ending at 3.5 give
        // 3.5 line heights.
        m_Height = lineHeight * m_InverseScale * last;
        // The anchor picks the point of the block's width-by-height box that sits at m_Position.
        const float originX = m_Position.x - m_Anchor.x * m_WrapWidth;
        const float originY = m_Position.y - m_Anchor.y * m_Height;
        for (unsigned i = 0; i < m_LineCount; ++i)
        {
            Label& label = *m_Lines[i];
            label.BeginUpdate();
            label.SetColour(m_Colour);
            label.SetStrokeEnabled(m_StrokeEnabled);
            label.SetStrokeRadius(m_StrokeRadius);
            label.SetStrokeColourBytes(m_StrokeColour);
            label.SetScale(m_Scale.x * m_ScaleMultiplier, m_Scale.y * m_ScaleMultiplier);
            label.EndUpdate();
            const float w = label.GetSize().x;
            label.SetPosition((m_WrapWidth - m_Scale.x * w) * (m_ScaleMultiplier * m_Alignment) + originX,
                              lineHeight * (last - m_LineOffsets[i]) * m_ScaleMultiplier * m_Scale.y * m_InverseScale +
                                  originY);
        }
    }

    void TextBlock::Draw(ZRenderer::IRenderer* renderer)
    {
        for (unsigned i = 0; i < m_LineCount; ++i)
            m_Lines[i]->Draw(renderer);
    }

    b2Vec2 TextBlock::GetSize() const { return b2Vec2(m_WrapWidth, m_Height); }

    float TextBlock::GetMaxLineWidth() const
    {
        float width = 0;
        for (unsigned i = 0; i < m_LineCount; ++i)
            width = std::max(width, m_Lines[i]->GetSize().x);
        return width;
    }

    void TextBlock::SetText(const std::string& text)
    {
        // An unchanged text keeps its layout and its warning flags. A new one is cut to the
        // character limit again and may warn again.
        if (text == m_Text)
            return;
        m_Text = text;
        m_Fit = FitTextToCharacterLimit(m_Text);
        m_CutWarned = false;
        m_UnclosedSpanWarned = false;
        m_RoomWarned = false;
        Layout();
    }

    void TextBlock::SetLanguage(const std::string& language)
    {
        if (language == m_Language)
            return;
        m_Language = language;
        Layout();
    }

    void TextBlock::SetMaxWidth(float width)
    {
        if (width == m_WrapWidth)
            return;
        m_WrapWidth = width;
        Layout();
    }

    void TextBlock::SetLineSpacing(float spacing)
    {
        if (spacing == m_LineSpacing)
            return;
        m_LineSpacing = spacing;
        Layout();
    }

    void TextBlock::SetParagraphSpacing(float spacing)
    {
        if (spacing == m_ParagraphSpacing)
            return;
        m_ParagraphSpacing = spacing;
        Layout();
    }

    void TextBlock::SetStrokeRadius(float radius)
    {
        if (radius == m_StrokeRadius)
            return;
        m_StrokeRadius = radius;
        Layout();
    }

    void TextBlock::SetStrokeEnabled(bool enabled)
    {
        if (enabled == m_StrokeEnabled)
            return;
        m_StrokeEnabled = enabled;
        Layout();
    }

    void TextBlock::SetStrokeColour(const ZUtil::Colour<unsigned char>& colour)
    {
        // Stroke settings reach the lines only in Arrange. There is no equality check here, so
        // every call lays the block out again.
        m_StrokeColour = colour;
        Layout();
    }

    void TextBlock::SetStrokeColour(const ZUtil::Colour<float>& colour)
    {
        SetStrokeColour(ZUtil::Colour<unsigned char>(colour));
    }

    void TextBlock::SetStrokeColour(unsigned char r, unsigned char g, unsigned char b, unsigned char a)
    {
        SetStrokeColour(ZUtil::Colour<unsigned char>(r, g, b, a));
    }

    void TextBlock::SetStrokeColour(float r, float g, float b, float a)
    {
        SetStrokeColour(ZUtil::Colour<float>(r, g, b, a));
    }

    void TextBlock::SetColour(const ZUtil::Colour<unsigned char>& colour)
    {
        // The colour is applied straight to the current lines without a layout, and Arrange
        // applies m_Colour again each time it runs.
        m_Colour = colour;
        for (unsigned i = 0; i < m_LineCount; ++i)
            m_Lines[i]->SetColour(m_Colour);
    }

    void TextBlock::SetColour(const ZUtil::Colour<float>& colour) { SetColour(ZUtil::Colour<unsigned char>(colour)); }

    void TextBlock::SetColour(unsigned char r, unsigned char g, unsigned char b, unsigned char a)
    {
        SetColour(ZUtil::Colour<unsigned char>(r, g, b, a));
    }

    void TextBlock::SetColour(float r, float g, float b, float a) { SetColour(ZUtil::Colour<float>(r, g, b, a)); }

    void TextBlock::SetAlpha(unsigned char alpha) { SetColour(m_Colour.r, m_Colour.g, m_Colour.b, alpha); }

    // The float alpha is turned into a byte first, and the colour's other channels are kept.
    void TextBlock::SetAlpha(float alpha) { SetAlpha(ZUtil::ChannelToByte(alpha)); }

    void TextBlock::SetPosition(const b2Vec2& position) { SetPositionXY(position.x, position.y); }

    void TextBlock::SetPositionXY(float x, float y)
    {
        if (x == m_Position.x && y == m_Position.y)
            return;
        m_Position.Set(x, y);
        Arrange();
    }

    void TextBlock::SetAnchor(const b2Vec2& anchor) { SetAnchor(anchor.x, anchor.y); }

    void TextBlock::SetAnchor(float x, float y)
    {
        if (x == m_Anchor.x && y == m_Anchor.y)
            return;
        m_Anchor.Set(x, y);
        Arrange();
    }

    void TextBlock::SetAlignment(float alignment)
    {
        if (alignment == m_Alignment)
            return;
        m_Alignment = alignment;
        Arrange();
    }

    void TextBlock::SetScale(const b2Vec2& scale) { SetScale(scale.x, scale.y); }

    void TextBlock::SetScale(float x, float y)
    {
        m_Scale.Set(x, y);
        Arrange();
    }

    void TextBlock::SetScaleMultiplier(float multiplier)
    {
        m_ScaleMultiplier = multiplier;
        Arrange();
    }

    // The provider is only stored: labels made by later AddLine calls get it, while lines already
    // made keep the one they had.
    void TextBlock::SetGlyphProvider(ILabelGlyphProvider* provider) { m_GlyphProvider = provider; }

    // The owner text is what the cut and room warnings name.
    void TextBlock::SetOwnerDescription(const std::string& owner) { m_Owner = owner; }
}
