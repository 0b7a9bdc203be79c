#pragma once
#include "Framework/Runtime/Component.h"
#include "Framework/Runtime/MemObject.h"
#include "ZLog/FirstFew.h"
#include "ZRenderer/IRenderNodeDelegate.h"
#include "ZUtil/Colour.h"

#include <boost/format/format_fwd.hpp>
#include <box2d/b2_collision.h>
#include <box2d/b2_math.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ZEngine
{
    class Font;
    class Label;
    class TextBlock;
}

namespace ZRenderer
{
    class RenderNode;
}

namespace App
{
    class InstanceEntity;
    class LevelRuntime;

    // Draws a text for an object: one line (a label) or a wrapped block,
    // placed in the object's box by an anchor (0 left or bottom, 1 right or
    // top), coloured, with optional drop shadow and stroke, localised
    // through the level's string library unless the data give the text as
    // written. Text is drawn in screen pixels: the font is rasterised at a
    // size that includes the UI scale and the camera's zoom at load, and a
    // later zoom scales the drawn text instead of loading the font again.
    class TextComponent : public Component<InstanceEntity>, public MemObject, public ZRenderer::IRenderNodeDelegate
    {
    public:
        static constexpr int32_t ActivateOrder = -4000;
        static constexpr int32_t ScreenResizeOrder = -2000;

        TextComponent(LevelRuntime* runtime, InstanceEntity* owner);
        ~TextComponent() override;

        // Looks the key up in the string library ("???" when missing).
        void SetText(const std::string& key);
        void SetTextDirect(const std::string& text);
        void SetTextDirect(const boost::format& format);
        const std::string& GetText() const { return m_Text; }
        const std::string& GetKey() const { return m_Key; }

        void SetAlpha(float alpha);
        float GetAlpha() const { return m_Colour.a / 255.0f; }
        void SetColour(const ZUtil::Colour<unsigned char>& colour);
        void SetColour(const ZUtil::Colour<float>& colour);
        const ZUtil::Colour<unsigned char>& GetColour() const { return m_Colour; }
        void SetAnchor(float x, float y);
        b2Vec2 GetAnchor() const { return b2Vec2(m_AnchorX, m_AnchorY); }
        void SetCrossBarThickness(float thickness);
        void SetUnderlayHeight(float height);

        // The text's rectangle in world units.
        b2AABB GetTextBounds() const;
        float GetBaselineY() const;

        void PreloadText(const std::string& text);
        void PreloadLocalisedText(const std::string& key);
        void PreloadCharacters(const std::string& text);

        bool IsMultiline() const { return m_Multiline; }
        // Font pixels per world unit, and the camera zoom, when the font was
        // loaded; the font's pixel size.
        float GetPixelScale() const { return m_PixelScale; }
        float GetLoadZoom() const { return m_LoadZoom; }
        int32_t GetPixelSize() const { return m_PixelSize; }
        const std::shared_ptr<ZEngine::Font>& GetFont() const { return m_Font; }
        ZEngine::Label* GetLabel() const { return m_Label.get(); }
        ZEngine::TextBlock* GetTextBlock() const { return m_TextBlock.get(); }

        // The faces of a "fontFace" text, split at ",": only the first
        // MaxFontFaces are read (a list of thousands would cost a file look-up
        // and a line of the log each). Each is a bare name (no "/", ".." or
        // backslash); refused names are left out, and listed for the text's
        // one warning about its faces.
        static constexpr std::size_t MaxFontFaces = 16;
        struct FontFaces
        {
            std::vector<std::string> names;
            // The faces that cannot be used, as the warning shows each: the
            // quoted face, a colon and why. Loading adds the faces that have
            // no file or cannot be loaded.
            ZLog::FirstFew refused;
            // The list held more than MaxFontFaces faces.
            bool cut = false;
        };
        static FontFaces SplitFaces(const std::string& faces);
        // The font's pixel size for a data size at a pixel scale: an odd
        // size at exactly 1.5 goes up by one; at least 1.
        static int32_t ComputePixelSize(int32_t size, float pixelScale);

        void Render(ZRenderer::IRenderer& renderer) override;

    private:
        void Activate();
        void LoadFont();
        // One line for the faces that were refused or could not be loaded,
        // and for a list that was cut.
        void ReportFaces(const FontFaces& faces) const;
        void Rebuild();
        // Whose text it is, as warnings about the text name it: the object
        // record, and the string's key when the text is looked up.
        std::string DescribeText() const;
        // DescribeText, made again only when the key changed: a fade
        // rebuilds the text every frame.
        const std::string& TextDescription();
        void UpdateRenderNode();
        void OnEntityChanged(uint32_t mask);
        b2Vec2 GetTextSize() const;

        LevelRuntime* m_Runtime;
        std::string m_Description;
        std::string m_DescribedKey;
        std::unique_ptr<ZRenderer::RenderNode> m_RenderNode;
        std::shared_ptr<ZEngine::Font> m_Font;
        std::unique_ptr<ZEngine::Label> m_Label;
        std::unique_ptr<ZEngine::TextBlock> m_TextBlock;
        bool m_Multiline = false;
        float m_AnchorX = 0.0f;
        float m_AnchorY = 0.0f;
        ZUtil::Colour<unsigned char> m_Colour = ZUtil::Colour<unsigned char>(255, 255, 255, 255);
        std::string m_Key;
        std::string m_Text;
        float m_CrossBarThickness = 0.0f;
        float m_UnderlayHeight = 0.0f;
        bool m_DropShadow = false;
        b2Vec2 m_DropShadowOffset = b2Vec2(0.0f, 0.0f);
        ZUtil::Colour<unsigned char> m_DropShadowColour = ZUtil::Colour<unsigned char>(0, 0, 0, 255);
        bool m_Stroke = false;
        float m_StrokeRadius = 0.0f;
        ZUtil::Colour<unsigned char> m_StrokeColour = ZUtil::Colour<unsigned char>(0, 0, 0, 255);
        bool m_FixedWidthNumbers = false;
        float m_LineSpacing = 1.0f;
        float m_ParagraphSpacing = 1.0f;
        float m_PixelScale = 1.0f;
        float m_LoadZoom = 1.0f;
        int32_t m_PixelSize = 0;
        // The faces are reported at the first load only: a screen resize
        // loads the same faces again.
        bool m_FacesReported = false;
    };
}
