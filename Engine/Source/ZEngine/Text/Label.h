#pragma once
#include "ZEngine/Text/LabelTextLayout.h"
#include "ZEngine/Text/TextLimits.h"
#include "ZUtil/Colour.h"

#include <box2d/b2_math.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ZRenderer
{
    class IDrawCall;
    class IMaterial;
    class IRenderer;
    class ITexture2D;
    template <class T>
    class FlatVertexBuffer;
    struct VertexPos;
    struct VertexPosUvs;
}

namespace ZEngine
{
    class Font;
    class GlyphPageHolds;
    class ILabelGlyphProvider;
    class ITextServices;

    // One line of UTF-8 text in one font, drawn from the glyph atlas with one
    // mesh (and draw call) per atlas page. Markup spans between two "|" are
    // never drawn: six or eight hexadecimal digits set the colour, an empty
    // span restores the label's colour, "h" and "f" switch to half and full
    // size, and "g:" + name inserts a picture glyph from the glyph provider.
    // Optional stroke (sixteen offset copies), drop shadow, cross bar and
    // translucent underlay. A label works in its own units: k font pixels a
    // unit. It lays out only when its text or a layout setting changes, and
    // only as much of the text as the character limit (TextLimits.h) allows.
    class Label
    {
    public:
        struct GlyphMesh;

        Label(ITextServices* application, std::shared_ptr<Font> font, float k, bool plainScript);
        ~Label();
        Label(const Label&) = delete;
        Label& operator=(const Label&) = delete;

        // Between the two, any number of changes cost one layout.
        void BeginUpdate();
        void EndUpdate();

        void Layout();
        void Draw(ZRenderer::IRenderer* renderer);

        // (laid-out width, line height)
        b2Vec2 GetSize() const;
        float GetBaselineAnchorY() const;

        void SetText(const std::string& text);
        const std::string& GetText() const { return m_Text; }
        void SetColour(const ZUtil::Colour<unsigned char>& colour);
        void SetColour(const ZUtil::Colour<float>& colour);
        void SetColour(unsigned char r, unsigned char g, unsigned char b, unsigned char a);
        void SetColourRGBA(float r, float g, float b, float a);
        const ZUtil::Colour<unsigned char>& GetColour() const { return m_Colour; }
        void SetAlpha(unsigned char alpha);
        void SetAlpha(float alpha);
        void SetStrokeEnabled(bool enabled);
        void SetStrokeRadius(float radius);
        void SetFixedWidthNumbers(bool fixed);
        void SetStrokeColour(const ZUtil::Colour<float>& colour);
        void SetStrokeColour(float r, float g, float b, float a);
        void SetStrokeColourBytes(const ZUtil::Colour<unsigned char>& colour);
        void SetDropShadowEnabled(bool enabled);
        void SetDropShadowColour(const ZUtil::Colour<unsigned char>& colour);
        void SetDropShadowColour(const ZUtil::Colour<float>& colour);
        void SetDropShadowColour(unsigned char r, unsigned char g, unsigned char b, unsigned char a);
        void SetDropShadowColourRGBA(float r, float g, float b, float a);
        void SetDropShadowOffset(const b2Vec2& offset);
        void SetDropShadowOffset(float x, float y);
        void SetPosition(const b2Vec2& position);
        void SetPosition(float x, float y);
        void SetScale(const b2Vec2& scale);
        void SetScale(float x, float y);
        void SetAnchor(const b2Vec2& anchor);
        void SetAnchor(float x, float y);
        void SetAnchorXOnBaseline(float x);
        void SetCrossBarThickness(float thickness);
        void SetUnderlayHeight(float height);
        void SetGlyphProvider(ILabelGlyphProvider* provider);
        // Lines of a text block start with the markup state their previous
        // line ended with.
        void SetStyleSource(const Label* source);
        // Who shows the text, as warnings about it name them (e.g. "object
        // 1002"); empty by default, and the warnings then quote the text.
        void SetOwnerDescription(const std::string& owner);

        const b2Vec2& GetPosition() const { return m_Position; }
        const b2Vec2& GetScale() const { return m_Scale; }
        const b2Vec2& GetAnchor() const { return m_Anchor; }
        const LabelStyleState& GetCurrentStyle() const { return m_Current; }
        const std::shared_ptr<Font>& GetFont() const { return m_Font; }

        // What the last layout produced, for callers that place things by it.
        const LabelTextLayout& GetLaidOutText() const { return m_Layout; }
        // How many layouts have run: drawing never adds to it.
        unsigned GetLayoutCount() const { return m_LayoutCount; }
        // The quads of the atlas page, 0 when the label has no mesh for it.
        unsigned GetQuadCount(const ZRenderer::ITexture2D* texture) const;
        // Characters of the last layout that wait for room in the glyph atlas
        // and are not drawn meanwhile. Draw lays the text out again once room
        // may have come free.
        unsigned GetGlyphsWithoutRoom() const { return m_GlyphsWithoutRoom; }
        // On by default: the label warns, once for each text, when glyphs of
        // its text find no room. A text block warns for its lines instead.
        void SetWarnsOfMissingRoom(bool warns) { m_WarnsOfMissingRoom = warns; }
        // The (byte) alphas Draw gives the stroke copies and the text.
        void ComputeDrawAlphas(unsigned char& strokeAlpha, unsigned char& mainAlpha) const;

    private:
        void RequestLayout();
        void BuildMeshes();
        void BuildInlineGlyphs();
        void CreateDecorations();
        GlyphMesh& MeshFor(const ZRenderer::ITexture2D* texture);
        bool MayFillTheAtlas(std::size_t characters) const;
        void PlaceGlyphsFromTheAnchorOutwards();
        void HoldLaidOutPages();
        void ReleasePages();

        ITextServices* m_Application;
        std::shared_ptr<Font> m_Font;
        float m_K;
        float m_InverseScale;
        ILabelGlyphProvider* m_GlyphProvider = nullptr;
        std::string m_Text;
        // What of the text fits the character limit: found once for each
        // text, not at every layout (a fading label is laid out every frame).
        TextPrefix m_Shown;
        std::string m_Owner;
        // The text was cut to the character limit, or holds an unclosed markup
        // span, and that was reported: once for each text, however often it
        // is laid out.
        bool m_CutWarned = false;
        bool m_UnclosedSpanWarned = false;
        unsigned m_InlineGlyphCount = 0;
        b2Vec2 m_Position{0, 0};
        b2Vec2 m_Scale{1, 1};
        b2Vec2 m_Anchor{0, 0};
        float m_Width = 0;
        float m_LineHeight;
        ZUtil::Colour<unsigned char> m_Colour{255, 255, 255, 255};
        float m_CrossBarThickness = 0;
        float m_UnderlayHeight = 0;
        bool m_DropShadowEnabled = false;
        b2Vec2 m_DropShadowOffset{0, 0};
        ZUtil::Colour<unsigned char> m_DropShadowColour{0, 0, 0, 255};
        bool m_StrokeEnabled = false;
        float m_StrokeRadius = 0;
        ZUtil::Colour<unsigned char> m_StrokeColour{0, 0, 0, 255};
        bool m_FixedWidthNumbers = false;
        std::map<const ZRenderer::ITexture2D*, std::unique_ptr<GlyphMesh>> m_Meshes;

        // Picture glyphs, drawn with the provider's texture.
        std::unique_ptr<ZRenderer::FlatVertexBuffer<ZRenderer::VertexPosUvs>> m_InlineGlyphBuffer;
        std::unique_ptr<ZRenderer::IMaterial> m_InlineGlyphMaterial;
        std::unique_ptr<ZRenderer::IDrawCall> m_InlineGlyphDrawCall;

        std::unique_ptr<ZRenderer::FlatVertexBuffer<ZRenderer::VertexPos>> m_CrossBarBuffer;
        std::unique_ptr<ZRenderer::IMaterial> m_CrossBarMaterial;
        std::unique_ptr<ZRenderer::IDrawCall> m_CrossBarDrawCall;
        std::unique_ptr<ZRenderer::FlatVertexBuffer<ZRenderer::VertexPos>> m_UnderlayBuffer;
        std::unique_ptr<ZRenderer::IMaterial> m_UnderlayMaterial;
        std::unique_ptr<ZRenderer::IDrawCall> m_UnderlayDrawCall;

        bool m_Suspended = false;
        bool m_LayoutPending = false;
        const Label* m_StyleSource = nullptr;
        LabelStyleState m_Current;
        bool m_PlainScript;

        LabelTextLayout m_Layout;
        unsigned m_LayoutCount = 0;

        // The atlas pages the laid-out characters are on, held so the atlas
        // does not give them back while the label draws from them.
        std::shared_ptr<GlyphPageHolds> m_PageHolds;
        std::vector<const ZRenderer::ITexture2D*> m_HeldPages;
        unsigned m_GlyphsWithoutRoom = 0;
        unsigned m_RoomSerial = 0;
        bool m_RoomWarned = false;
        bool m_WarnsOfMissingRoom = true;
    };
}
