/*
 * Draws an object's text as either a one-line label or a wrapping text block, configured from the
 * owner's properties when the deferred activation runs. LoadFont turns the localised,
 * comma-separated "fontFace" list into a chain of fallback fonts at a pixel size set by the UI
 * scale and the camera zoom, and throws away and rebuilds the text object when the font changes.
 * It runs once at activation and again on every screen resize. Rebuild pushes layout settings into
 * the label or block, while Render pushes position, scale and colour each frame and then draws in
 * screen pixels. A render node on the layer's tree, sized by GetTextBounds and ordered by the
 * owner's Z, calls Render; before activation there is no node, so UpdateRenderNode does nothing.
 */
#include "Framework/Components/TextComponent.h"

#include "Framework/Components/CameraComponent.h"
#include "Framework/Entities/InstanceEntity.h"
#include "Framework/Entities/LevelLayerEntity.h"
#include "Framework/Entities/PropertySet.h"
#include "Framework/Runtime/LevelRuntime.h"
#include "Framework/Runtime/ProjectRuntime.h"
#include "Framework/Util/FontFaceName.h"
#include "Framework/Util/ScaledFontSize.h"
#include "ZEngine/Application.h"
#include "ZEngine/Text/Font.h"
#include "ZEngine/Text/Label.h"
#include "ZEngine/Text/TextBlock.h"
#include "ZLog/Log.h"
#include "ZRenderer/IRenderer.h"
#include "ZRenderer/RenderNode.h"
#include "ZRenderer/RenderState.h"
#include "ZUtil/DataPath.h"
#include "ZUtil/ShownText.h"
#include "ZUtil/Exceptions.h"
#include "ZUtil/FromString.h"
#include "ZUtil/IMatrixStack.h"
#include "ZUtil/Utf8.h"

#include <boost/format.hpp>

#include <cmath>
#include <filesystem>
#include <system_error>
#include <utility>

namespace App
{
    namespace
    {
        // Change-mask bits after which the render node's bounds and order are refreshed; any other
        // change only rebuilds the text.
        constexpr uint32_t BoundsBits = 0x7c;

        // The zoom of the camera that draws the layer; 1 without one.
        float LayerCameraZoom(const LevelLayerEntity* layer)
        {
            // A missing layer or camera gives zoom 1, so pixel sizes then depend on the UI scale
            // alone.
            const CameraComponent* camera = layer ? layer->GetCamera() : nullptr;
            return camera ? camera->GetZoom() : 1.0f;
        }

        void Warn(const std::string& message)
        {
            ZLog::Log::GetInstance()->Write(ZLog::LOG_WARNING, "", message);
        }
    }

    TextComponent::TextComponent(LevelRuntime* runtime, InstanceEntity* owner)
        : Component<InstanceEntity>(runtime, owner), MemObject(runtime), m_Runtime(runtime)
    {
        // The properties are read when the runtime runs its deferred calls in ActivateOrder, not
        // here in the constructor.
        runtime->AddDeferredCall([this] { Activate(); }, ActivateOrder);
        owner->AddChangeListener([this](const uint32_t& mask) { OnEntityChanged(mask); }, 0, 0xFFFFFFFFu);
    }

    // The label and text block are released before the font they were built with, and the render
    // node last.
    TextComponent::~TextComponent()
    {
        m_TextBlock.reset();
        m_Label.reset();
        m_Font.reset();
        m_RenderNode.reset();
    }

    // Splits at every comma without trimming, so "A, B" yields "A" and " B", and an empty piece is
    // checked like any other name. Each piece either joins names or, if CheckFontFaceName returns
    // a reason, joins refused. The loop reads at most MaxFontFaces pieces and sets cut only if
    // another piece still follows. A list of exactly MaxFontFaces pieces ends at its last piece
    // through the npos break, so cut stays false.
    TextComponent::FontFaces TextComponent::SplitFaces(const std::string& faces)
    {
        FontFaces list;
        std::size_t start = 0;
        for (std::size_t read = 0;; ++read)
        {
            if (read == MaxFontFaces)
            {
                list.cut = true;
                break;
            }
            const std::size_t comma = faces.find(',', start);
            // The length is comma - start; npos takes the rest of the string, e.g. "A,B" with
            // start 2 gives "B".
            const std::string face = faces.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
            const std::string refusal = CheckFontFaceName(face);
            if (refusal.empty())
                list.names.push_back(face);
            else
                list.refused.Add([&] { return ZUtil::QuoteDataName(face) + ": " + refusal; });
            if (comma == std::string::npos)
                break;
            start = comma + 1;
        }
        return list;
    }

    // Clamps the scaled size to 1..65536 pixels and truncates, e.g. 12.9 gives 12. The negated
    // test also sends NaN to 1.
    int32_t TextComponent::ComputePixelSize(int32_t size, float pixelScale)
    {
        const float pixels = ScaledFontSize(size, pixelScale);
        // A font needs at least one pixel.
        if (!(pixels >= 1.0f))
            return 1;
        return pixels >= 65536.0f ? 65536 : static_cast<int32_t>(pixels);
    }

    void TextComponent::Activate()
    {
        const PropertySet* p = GetOwner()->GetProperties();
        m_Multiline = p->GetBool("multiline", false);
        if (p->GetBool("textDirect", false))
        {
            m_Key.clear();
            m_Text = p->GetString("text", "");
        }
        else
        {
            m_Key = p->GetString("text", "");
            m_Text = m_Key.empty() ? std::string() : m_Runtime->GetLocalisedText(m_Key, "???");
        }
        m_AnchorX = p->GetFloat("anchorX", 0.0f);
        m_AnchorY = p->GetFloat("anchorY", 0.0f);
        m_Colour = p->GetColour<unsigned char>("colour", ZUtil::Colour<unsigned char>(255, 255, 255, 255));
        m_DropShadow = p->GetBool("enableDropShadow", false);
        m_DropShadowOffset.Set(p->GetFloat("dropShadowOffsetX", 0.0f), p->GetFloat("dropShadowOffsetY", 0.0f));
        m_DropShadowColour = p->GetColour<unsigned char>("dropShadowColour", ZUtil::Colour<unsigned char>(0, 0, 0, 255));
        m_Stroke = p->GetBool("enableStroke", false);
        m_StrokeRadius = p->GetFloat("strokeRadius", 0.0f);
        m_StrokeColour = p->GetColour<unsigned char>("strokeColour", ZUtil::Colour<unsigned char>(0, 0, 0, 255));
        m_FixedWidthNumbers = p->GetBool("fixedWidthNumbers", false);
        m_LineSpacing = p->GetFloat("lineSpacing", 1.0f);
        m_ParagraphSpacing = p->GetFloat("paragraphSpacing", 1.0f);

        LoadFont();
        // Each resize recomputes the pixel scale from the UI scale and reloads the font,
        // rebuilding the text if the font object changes.
        m_Runtime->AddScreenResizeListener([this](const b2Vec2&) { LoadFont(); }, ScreenResizeOrder);

        // Only an owner on a layer gets a render node; its first bounds use the text already built
        // by LoadFont, or a zero-sized text if no font loaded.
        if (LevelLayerEntity* layer = GetOwner()->GetLayer())
        {
            // A node left by an earlier activation is released before its replacement joins the
            // tree.
            m_RenderNode.reset();
            m_RenderNode = std::make_unique<ZRenderer::RenderNode>(layer->GetRenderNodeTree(), GetTextBounds(),
                                                                   GetOwner()->GetZ());
            m_RenderNode->SetDelegate(this);
        }
    }

    void TextComponent::LoadFont()
    {
        const InstanceEntity* owner = GetOwner();
        const PropertySet* p = owner->GetProperties();
        ZEngine::Application* application = GetApplication();
        // The zoom at load time is kept so Render can scale glyphs by the current zoom divided by
        // this one instead of reloading.
        m_LoadZoom = LayerCameraZoom(owner->GetLayer());
        m_PixelScale = m_Runtime->GetUIScale() * m_LoadZoom;

        const std::string face = p->GetString("fontFace", "VeraBd");
        // The face property is itself looked up as a localised string, so a language can swap the
        // whole face list; it defaults to the property's own value.
        FontFaces faces = SplitFaces(m_Runtime->GetLocalisedString(face, face));
        int32_t size = p->GetInt32("fontSize", 9);
        // The size table key uses the unlocalised face name, e.g. "VeraBd_9". A numeric entry
        // replaces the size, and a non-numeric one keeps it. A per-language "fontSize_<code>"
        // property then overrides both.
        const std::string tableSize = m_Runtime->GetLocalisedString(face + "_" + std::to_string(size), "");
        if (!tableSize.empty())
            size = ZUtil::FromStringOrDefault<int>(tableSize, size);
        size = p->GetInt32("fontSize_" + m_Runtime->GetLanguageCode(), size);
        m_PixelSize = ComputePixelSize(size, m_PixelScale);

        const std::shared_ptr<ZEngine::Font> previous = m_Font;
        // Cleared first so that, without an application, the component ends with no font at all.
        m_Font.reset();
        if (application)
        {
            const std::filesystem::path folder(ZUtil::ToUtf8(m_Runtime->GetResourcePath("Media/Font")));
            // A face the game has no file for is this text's fault alone,
            // said in its one line: the font would log it as a failure of
            // its own, in several lines.
            std::vector<std::pair<std::string, std::filesystem::path>> files;
            for (const std::string& name : faces.names)
            {
                try
                {
                    std::filesystem::path path = ZUtil::ResolveDataName(folder, name + ".ttf");
                    std::error_code error;
                    // The error_code overload keeps a missing or unreadable path from throwing;
                    // such a face is just refused with one reason.
                    if (std::filesystem::is_regular_file(path, error))
                        files.emplace_back(name, std::move(path));
                    else
                        faces.refused.Add([&name] { return ZUtil::QuoteDataName(name) + ": no such font file"; });
                }
                catch (const ZUtil::InvalidDataException&)
                {
                    // Refused names were left out when the faces were split.
                }
            }
            std::shared_ptr<ZEngine::Font> font;
            // The first face is the font, each later one the fallback of the
            // one before.
            for (auto it = files.rbegin(); it != files.rend(); ++it)
            {
                // Faces are built from the last to the first. For A,B,C, C is built with no
                // fallback, B with C, and A with B. If A throws, font is still B's chain.
                try
                {
                    font = ZEngine::Font::GetWithFallback(application, ZUtil::FromUtf8(it->second.string()),
                                                          m_PixelSize, font);
                }
                catch (const ZUtil::FreeTypeException& e)
                {
                    faces.refused.Add([&it, &e] {
                        return ZUtil::QuoteDataName(it->first) + ": cannot be loaded (" +
                               ZUtil::ShowMessageInLine(e.what()) + ")";
                    });
                }
            }
            // So the font is the first listed face that loaded, backed by the later ones that
            // loaded; if none loaded, it is null.
            m_Font = font;
        }
        // Problems are reported on the first load only; reloads after a resize stay silent even if
        // their result differs.
        if (!m_FacesReported)
        {
            m_FacesReported = true;
            ReportFaces(faces);
        }
        // A different font object discards the label and block so Rebuild creates them anew. With
        // a null font Rebuild creates nothing, and Render then skips drawing.
        if (m_Font != previous)
        {
            m_Label.reset();
            m_TextBlock.reset();
            Rebuild();
        }
    }

    void TextComponent::ReportFaces(const FontFaces& faces) const
    {
        // Nothing is logged when every face was accepted and the list was not cut.
        if (faces.refused.Empty() && !faces.cut)
            return;
        std::string message = "The text of " + DescribeText();
        if (!faces.refused.Empty())
        {
            const std::size_t count = faces.refused.Count();
            message += " cannot use " + std::to_string(count) + (count == 1 ? " font face (" : " font faces (") +
                       faces.refused.List() + ")";
            if (faces.cut)
                message += ", and";
        }
        if (faces.cut)
            message += " reads only the first " + std::to_string(MaxFontFaces) + " faces of its \"fontFace\" list";
        // Without an application no font is loaded at all, and none is missed.
        if (!m_Font && GetApplication())
            message += "; it has no font and is not drawn";
        Warn(message + ".");
    }

    // Creates the label or block once per font at scale 1 and reuses it after that. Between
    // BeginUpdate and EndUpdate it sets only layout; colour, position and scale come from Render.
    void TextComponent::Rebuild()
    {
        ZEngine::Application* application = GetApplication();
        if (!m_Font || !application)
            return;
        // The stroke radius is scaled by whole pixels only, e.g. a pixel scale of 2.5 multiplies
        // it by 2.
        const float f = std::floor(m_PixelScale);
        if (m_Multiline)
        {
            // The block wraps at the owner's full unscaled width in pixels and uses anchorX only
            // as alignment. It ignores the shadow, cross bar, underlay and fixed-width settings,
            // which only the label takes.
            if (!m_TextBlock)
            {
                m_TextBlock = std::make_unique<ZEngine::TextBlock>(application, m_Font, 1.0f);
                m_TextBlock->SetGlyphProvider(ProjectRuntime::AsLabelGlyphProvider(m_Runtime->GetProjectRuntime()));
            }
            m_TextBlock->BeginUpdate();
            m_TextBlock->SetOwnerDescription(TextDescription());
            m_TextBlock->SetAlignment(m_AnchorX);
            m_TextBlock->SetMaxWidth(m_PixelScale * 2.0f * GetOwner()->GetHalfWidth());
            m_TextBlock->SetStrokeEnabled(m_Stroke);
            if (m_Stroke)
                m_TextBlock->SetStrokeRadius(m_StrokeRadius * f);
            m_TextBlock->SetText(m_Text);
            m_TextBlock->SetLanguage(m_Runtime->GetLanguageCode());
            m_TextBlock->SetLineSpacing(m_LineSpacing);
            m_TextBlock->SetParagraphSpacing(m_ParagraphSpacing);
            m_TextBlock->EndUpdate();
        }
        else
        {
            if (!m_Label)
            {
                m_Label = std::make_unique<ZEngine::Label>(application, m_Font, 1.0f, false);
                m_Label->SetGlyphProvider(ProjectRuntime::AsLabelGlyphProvider(m_Runtime->GetProjectRuntime()));
            }
            m_Label->BeginUpdate();
            m_Label->SetOwnerDescription(TextDescription());
            m_Label->SetText(m_Text);
            m_Label->SetAnchor(m_AnchorX, m_AnchorY);
            m_Label->SetCrossBarThickness(m_CrossBarThickness);
            m_Label->SetUnderlayHeight(m_UnderlayHeight);
            m_Label->SetDropShadowEnabled(m_DropShadow);
            if (m_DropShadow)
            {
                m_Label->SetDropShadowColour(m_DropShadowColour);
                m_Label->SetDropShadowOffset(m_DropShadowOffset);
            }
            m_Label->SetStrokeEnabled(m_Stroke);
            if (m_Stroke)
                m_Label->SetStrokeRadius(m_StrokeRadius * f);
            m_Label->SetFixedWidthNumbers(m_FixedWidthNumbers);
            m_Label->EndUpdate();
        }
    }

    std::string TextComponent::DescribeText() const
    {
        const std::string owner = GetOwner()->GetProperties()->DescribeOwner();
        return m_Key.empty() ? owner : owner + " (string " + ZUtil::QuoteDataName(m_Key) + ")";
    }

    // The description is recomputed only when it is empty or the key has changed since it was
    // built, so the owner's description is read once per key.
    const std::string& TextComponent::TextDescription()
    {
        if (m_Description.empty() || m_DescribedKey != m_Key)
        {
            m_Description = DescribeText();
            m_DescribedKey = m_Key;
        }
        return m_Description;
    }

    void TextComponent::UpdateRenderNode()
    {
        // A no-op before activation or when the owner has no layer.
        if (!m_RenderNode)
            return;
        m_RenderNode->SetBounds(GetTextBounds());
        m_RenderNode->SetOrder(GetOwner()->GetZ());
    }

    void TextComponent::OnEntityChanged(uint32_t mask)
    {
        // Every change the owner reports rebuilds the text, whatever its mask.
        Rebuild();
        if (mask & BoundsBits)
            UpdateRenderNode();
    }

    void TextComponent::SetText(const std::string& key)
    {
        // An unchanged key is ignored, except an empty key while direct text is shown; that case
        // clears the text, e.g. SetText("") after SetTextDirect("Hi").
        if (key == m_Key && !(key.empty() && !m_Text.empty()))
            return;
        m_Key = key;
        m_Text = key.empty() ? std::string() : m_Runtime->GetLocalisedText(key, "???");
        Rebuild();
        UpdateRenderNode();
    }

    void TextComponent::SetTextDirect(const std::string& text)
    {
        // Equal text returns before the key is cleared, so text that matches the localised string
        // keeps its key.
        if (text == m_Text)
            return;
        m_Key.clear();
        m_Text = text;
        Rebuild();
        UpdateRenderNode();
    }

    void TextComponent::SetTextDirect(const boost::format& format) { SetTextDirect(format.str()); }

    void TextComponent::SetAlpha(float alpha)
    {
        // The comparison is on the byte value, so an alpha that rounds to the current byte does
        // not rebuild.
        const unsigned char value = ZUtil::ChannelToByte(alpha);
        if (value == m_Colour.a)
            return;
        m_Colour.a = value;
        Rebuild();
    }

    void TextComponent::SetColour(const ZUtil::Colour<unsigned char>& colour)
    {
        if (colour == m_Colour)
            return;
        m_Colour = colour;
        Rebuild();
    }

    void TextComponent::SetColour(const ZUtil::Colour<float>& colour)
    {
        SetColour(ZUtil::Colour<unsigned char>(colour));
    }

    void TextComponent::SetAnchor(float x, float y)
    {
        // Unlike the colour setters, this always rebuilds and moves the node, even if the anchor
        // is unchanged.
        m_AnchorX = x;
        m_AnchorY = y;
        Rebuild();
        UpdateRenderNode();
    }

    void TextComponent::SetCrossBarThickness(float thickness)
    {
        m_CrossBarThickness = thickness;
        Rebuild();
    }

    void TextComponent::SetUnderlayHeight(float height)
    {
        m_UnderlayHeight = height;
        Rebuild();
    }

    // In pixels at the load-time pixel scale; zero before the label or block exists.
    b2Vec2 TextComponent::GetTextSize() const
    {
        if (m_Multiline)
            return m_TextBlock ? m_TextBlock->GetSize() : b2Vec2(0.0f, 0.0f);
        return m_Label ? m_Label->GetSize() : b2Vec2(0.0f, 0.0f);
    }

    // Places the text, converted to world units by the pixel scale, inside the owner's scaled box
    // by the anchor. Anchor 0 puts it at the lower edge and 1 at the upper edge. For x=0, w=5,
    // tw=2 and ax=0.5, the text spans -1..1.
    b2AABB TextComponent::GetTextBounds() const
    {
        const InstanceEntity* owner = GetOwner();
        const float x = owner->GetX(), y = owner->GetY();
        const float w = owner->GetScaledHalfWidth(), h = owner->GetScaledHalfHeight();
        const float ax = m_AnchorX, ay = m_AnchorY;
        const b2Vec2 size = GetTextSize();
        const float tw = size.x / m_PixelScale, th = size.y / m_PixelScale;
        b2AABB bounds;
        bounds.lowerBound.Set((x + w - tw) * ax + (x - w) * (1.0f - ax), (y + h - th) * ay + (y - h) * (1.0f - ay));
        bounds.upperBound.Set((x - w + tw) * (1.0f - ax) + (x + w) * ax, (y - h + th) * (1.0f - ay) + (y + h) * ay);
        return bounds;
    }

    // The label's baseline anchor is a fraction between the lower and upper bound, e.g. 0.25 of
    // the way up a 0..4 box gives 1. Wrapped text, or a text not yet built, uses the lower bound.
    float TextComponent::GetBaselineY() const
    {
        const b2AABB bounds = GetTextBounds();
        if (m_Multiline || !m_Label)
            return bounds.lowerBound.y;
        const float b = m_Label->GetBaselineAnchorY();
        return bounds.lowerBound.y * (1.0f - b) + bounds.upperBound.y * b;
    }

    // Does nothing without a font or for an empty string.
    void TextComponent::PreloadText(const std::string& text)
    {
        if (m_Font && !text.empty())
            m_Font->PreloadGlyphs(text);
    }

    // A key with no localised entry yields an empty string, which preloads nothing.
    void TextComponent::PreloadLocalisedText(const std::string& key)
    {
        PreloadText(m_Runtime->GetLocalisedString(key, ""));
    }

    void TextComponent::PreloadCharacters(const std::string& text)
    {
        if (!m_Font)
            return;
        // wchar_t holds whole code points here (32 bits).
        for (const wchar_t codepoint : ZUtil::FromUtf8(text))
            m_Font->GetGlyph(static_cast<uint32_t>(codepoint));
    }

    // Draws nothing when the owner is not effectively visible, has no layer, there is no
    // application, or no text object was built.
    void TextComponent::Render(ZRenderer::IRenderer& renderer)
    {
        InstanceEntity* owner = GetOwner();
        LevelLayerEntity* layer = owner->GetLayer();
        ZEngine::Application* application = GetApplication();
        if (!owner->IsEffectivelyVisible() || !layer || !application || (!m_Label && !m_TextBlock))
            return;
        const ZUtil::Colour<float> effective = owner->GetEffectiveColour();
        // Each channel of the component's own colour is multiplied by the owner's effective
        // colour, e.g. alpha 0.5 on an owner at alpha 0.5 draws at 0.25. The stroke colour is
        // tinted the same way.
        auto times = [&effective](const ZUtil::Colour<unsigned char>& c) {
            const ZUtil::Colour<float> f(c);
            return ZUtil::Colour<float>(f.r * effective.r, f.g * effective.g, f.b * effective.b, f.a * effective.a);
        };
        const ZUtil::Colour<float> colour = times(m_Colour);
        const ZUtil::Colour<float> strokeColour = times(m_StrokeColour);
        const float n = renderer.GetRenderState()->nodeScale;

        const float x = owner->GetX(), y = owner->GetY();
        const float w = owner->GetScaledHalfWidth(), h = owner->GetScaledHalfHeight();
        const float ax = m_AnchorX, ay = m_AnchorY;
        b2Vec2 anchor;
        // The text block is placed at its lower corner, moved back by its size the way
        // GetTextBounds does. The label gets the anchor point on the box itself, because it
        // applies its own anchor.
        if (m_Multiline)
        {
            const b2Vec2 size = GetTextSize();
            const float tw = size.x / m_PixelScale, th = size.y / m_PixelScale;
            anchor.Set((x - w) * (1.0f - ax) + (x + w - tw) * ax, (y - h) * (1.0f - ay) + (y + h - th) * ay);
        }
        else
            anchor.Set((x - w) * (1.0f - ax) + (x + w) * ax, (y - h) * (1.0f - ay) + (y + h) * ay);
        const b2Vec2 screen = layer->WorldToScreen(anchor);
        const float zoom = LayerCameraZoom(layer);
        // Text loaded at zoom 1 and drawn at zoom 2 is scaled by 2 until the next LoadFont. The
        // label folds this into its scale, and the block takes it as a separate multiplier.
        const float zoomRatio = zoom / m_LoadZoom;
        const b2Vec2 scale = owner->GetScale();

        if (m_TextBlock)
        {
            m_TextBlock->BeginUpdate();
            m_TextBlock->SetPosition(screen);
            m_TextBlock->SetScale(scale.x * n, scale.y * n);
            m_TextBlock->SetScaleMultiplier(zoomRatio);
            m_TextBlock->SetColour(colour);
            if (m_Stroke)
                m_TextBlock->SetStrokeColour(strokeColour);
            m_TextBlock->EndUpdate();
        }
        else
        {
            m_Label->BeginUpdate();
            m_Label->SetPosition(screen);
            m_Label->SetScale(scale.x * n * zoomRatio, scale.y * n * zoomRatio);
            m_Label->SetColour(colour);
            if (m_Stroke)
                m_Label->SetStrokeColour(strokeColour);
            m_Label->EndUpdate();
        }

        const b2Vec2 screenSize = m_Runtime->GetScreenSize();
        // Draws in screen pixels with y from 0 to the screen height. The view and model stacks are
        // set to identity and popped in reverse order, so the caller's matrices and projection are
        // restored.
        renderer.PushOrthographic(0.0f, screenSize.x, 0.0f, screenSize.y, -100.0f, 100.0f);
        ZUtil::IMatrixStack& view = renderer.GetViewStack();
        ZUtil::IMatrixStack& model = renderer.GetModelStack();
        view.Push();
        view.LoadIdentity();
        model.Push();
        model.LoadIdentity();
        if (m_TextBlock)
            m_TextBlock->Draw(&renderer);
        else
            m_Label->Draw(&renderer);
        model.Pop();
        view.Pop();
        renderer.PopProjection();
    }
}
