#pragma once
#include "ZEngine/Text/TextLimits.h"
#include "ZUtil/Colour.h"

#include <box2d/b2_math.h>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ZRenderer
{
    class IRenderer;
}

namespace ZEngine
{
    class Font;
    class ILabelGlyphProvider;
    class ITextServices;
    class Label;

    // A block of marked-up UTF-8 text wrapped to a width at the Unicode
    // line-break opportunities of its language, one label a line. Mandatory
    // breaks (line feeds) start paragraphs; the spans "nobrk" and "brk" switch
    // breaking at spaces off and on. Lines are aligned inside the wrap width
    // and spaced by a line-spacing factor (a paragraph-spacing factor after a
    // paragraph break). Changes of position, anchor, alignment and scale only
    // re-arrange the lines; text and wrapping changes lay them out again.
    // What a text may cost is bounded (TextLimits.h): only the start of a
    // text that fits the character limit is broken into lines, and only the
    // first lines up to the line limit are made; the cut is logged once.
    class TextBlock
    {
    public:
        TextBlock(ITextServices* application, std::shared_ptr<Font> font, float k);
        ~TextBlock();
        TextBlock(const TextBlock&) = delete;
        TextBlock& operator=(const TextBlock&) = delete;

        void BeginUpdate();
        void EndUpdate();
        void Layout();
        void Arrange();
        void Draw(ZRenderer::IRenderer* renderer);

        // (wrap width, height)
        b2Vec2 GetSize() const;
        float GetMaxLineWidth() const;

        void SetText(const std::string& text);
        void SetLanguage(const std::string& language);
        void SetMaxWidth(float width);
        void SetLineSpacing(float spacing);
        void SetParagraphSpacing(float spacing);
        void SetStrokeRadius(float radius);
        void SetStrokeEnabled(bool enabled);
        void SetStrokeColour(const ZUtil::Colour<unsigned char>& colour);
        void SetStrokeColour(const ZUtil::Colour<float>& colour);
        void SetStrokeColour(unsigned char r, unsigned char g, unsigned char b, unsigned char a);
        void SetStrokeColour(float r, float g, float b, float a);
        void SetColour(const ZUtil::Colour<unsigned char>& colour);
        void SetColour(const ZUtil::Colour<float>& colour);
        void SetColour(unsigned char r, unsigned char g, unsigned char b, unsigned char a);
        void SetColour(float r, float g, float b, float a);
        void SetAlpha(unsigned char alpha);
        void SetAlpha(float alpha);
        void SetPosition(const b2Vec2& position);
        void SetPositionXY(float x, float y);
        void SetAnchor(const b2Vec2& anchor);
        void SetAnchor(float x, float y);
        void SetAlignment(float alignment);
        void SetScale(const b2Vec2& scale);
        void SetScale(float x, float y);
        void SetScaleMultiplier(float multiplier);
        // Line labels made from now on get it.
        void SetGlyphProvider(ILabelGlyphProvider* provider);
        // Who shows the text, as warnings about it name them (e.g. "object
        // 1002"); empty by default, and the warnings then quote the text.
        void SetOwnerDescription(const std::string& owner);

        // The text as given, also when only its start is shown.
        const std::string& GetText() const { return m_Text; }
        const ZUtil::Colour<unsigned char>& GetColour() const { return m_Colour; }
        unsigned GetLineCount() const { return m_LineCount; }
        // Line i (below the line count), for callers that read its placement.
        const Label& GetLine(unsigned index) const { return *m_Lines[index]; }
        // How many layouts have run (arrangements are not counted).
        unsigned GetLayoutCount() const { return m_LayoutCount; }

        // libunibreak's next-character reader with markup spans skipped.
        static std::uint32_t NextCharSkippingMarkup(const void* text, std::size_t length, std::size_t* pos);

    private:
        void AddLine(const std::string& text, float factor);

        ITextServices* m_Application;
        std::shared_ptr<Font> m_Font;
        float m_K;
        float m_InverseScale;
        std::string m_Text;
        // What of the text fits the character limit: found once for each
        // text, not at every layout.
        TextPrefix m_Fit;
        std::string m_Language;
        std::string m_Owner;
        // The text was cut to a limit, or holds an unclosed markup span, and
        // that was reported: once for each text, however often it is laid
        // out again.
        bool m_CutWarned = false;
        bool m_UnclosedSpanWarned = false;
        // Its glyphs did not all fit in the glyph atlas and that was
        // reported: once for each text, not once for each line.
        bool m_RoomWarned = false;
        ILabelGlyphProvider* m_GlyphProvider = nullptr;
        unsigned m_LineCount = 0;
        std::vector<float> m_LineOffsets;
        std::vector<std::unique_ptr<Label>> m_Lines;
        b2Vec2 m_Position{0, 0};
        b2Vec2 m_Scale{1, 1};
        float m_ScaleMultiplier = 1;
        b2Vec2 m_Anchor{0, 0};
        float m_WrapWidth = 0;
        float m_Height = 0;
        ZUtil::Colour<unsigned char> m_Colour{255, 255, 255, 255};
        float m_Alignment = 0;
        float m_LineSpacing = 1;
        float m_ParagraphSpacing = 1;
        bool m_StrokeEnabled = false;
        float m_StrokeRadius = 0;
        ZUtil::Colour<unsigned char> m_StrokeColour{0, 0, 0, 255};
        bool m_Suspended = false;
        bool m_LayoutPending = false;
        bool m_ArrangePending = false;

        std::vector<char> m_Breaks;
        unsigned m_LayoutCount = 0;
    };
}
