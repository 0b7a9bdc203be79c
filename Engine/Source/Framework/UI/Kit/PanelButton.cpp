/*
 * Builds a button as a stack of an outline and a left-aligned label. Pointer events drive the
 * outline's colour: a press, or a hover-enter while pressed, gives full alpha. A release, a
 * cancel, or a hover-leave while pressed goes back to half alpha. Every handler returns false when
 * there is no action, so such a button claims no event. The click handler runs a copy of the
 * action.
 */
#include "Framework/UI/Kit/PanelButton.h"

#include "Framework/UI/Kit/PanelFont.h"
#include "Framework/UI/Kit/UIOutline.h"
#include "ZEngine/Application.h"
#include "ZEngine/Text/Label.h"
#include "ZUI/UILabel.h"

namespace App
{
    namespace
    {
        // The outline while the pressed button is under the pointer, and otherwise.
        constexpr float LitAlpha = 1.0f;
        constexpr float DimAlpha = 0.5f;
    }

    // The font size is truncated to whole pixels: at scale 1.5 it asks for 13 pixels (13.5 cut
    // down).
    PanelButton::PanelButton(ZEngine::Application* application, const std::string& text, ClickAction action,
                             float scale)
        : PanelButton(application, GetPanelFont(application, static_cast<int>(scale * PanelTextSize)), text,
                      std::move(action), scale)
    {
    }

    PanelButton::PanelButton(ZEngine::Application* application, TextProvider provider, ClickAction action, float scale)
        : PanelButton(application, GetPanelFont(application, static_cast<int>(scale * PanelTextSize)),
                      std::move(provider), std::move(action), scale)
    {
    }

    PanelButton::PanelButton(ZEngine::Application* application, std::shared_ptr<ZEngine::Font> font,
                             const std::string& text, ClickAction action, float scale)
    {
        // Build must come first, since setting the text and the action both touch the label and
        // outline it creates.
        Build(application, std::move(font), scale);
        // Build makes no text label without a font or application, and the text is then dropped.
        if (ZEngine::Label* label = m_Label->GetLabel())
            label->SetText(text);
        SetOnClick(std::move(action));
    }

    PanelButton::PanelButton(ZEngine::Application* application, std::shared_ptr<ZEngine::Font> font,
                             TextProvider provider, ClickAction action, float scale)
    {
        Build(application, std::move(font), scale);
        // The provider is stored on the UI element, not the text label, so it is accepted even
        // when Build made no label.
        m_Label->SetTextProvider(std::move(provider));
        SetOnClick(std::move(action));
    }

    PanelButton::~PanelButton() = default;

    void PanelButton::Build(ZEngine::Application* application, std::shared_ptr<ZEngine::Font> font, float scale)
    {
        m_Outline = std::make_shared<UIOutline>(application ? application->GetRenderer() : nullptr);
        std::unique_ptr<ZEngine::Label> label;
        if (font && application)
        {
            label = std::make_unique<ZEngine::Label>(application, std::move(font), 1.0f, true);
            // Anchored at its left middle so the text starts at the padding and is centred
            // vertically; SetAlignX moves this anchor.
            label->SetAnchor(0.0f, 0.5f);
        }
        m_Label = std::make_shared<ZUI::UILabel>(std::move(label));
        m_Label->SetAlignX(0.0f);
        m_Label->SetAlignY(0.5f);
        m_Label->SetPadding(scale * 5.0f);
        GetChildren().push_back(m_Outline);
        GetChildren().push_back(m_Label);
    }

    // Derives brightness from whether an action exists: 1 gives white text with one, 0.5 gives
    // grey without. Either way the outline starts at half alpha.
    void PanelButton::SetOnClick(ClickAction action)
    {
        m_OnClick = std::move(action);
        const float c = m_OnClick ? 1.0f : 0.5f;
        if (ZEngine::Label* label = m_Label->GetLabel())
            label->SetColourRGBA(c, c, c, 1.0f);
        m_Outline->SetColour(c, c, c, DimAlpha);
    }

    void PanelButton::SetAlignX(float align)
    {
        // Moves both the label's placement in the button and the text's anchor, so the text's
        // reference point follows the alignment.
        m_Label->SetAlignX(align);
        if (ZEngine::Label* label = m_Label->GetLabel())
            label->SetAnchor(align, 0.5f);
    }

    bool PanelButton::OnPress(float, float)
    {
        // Returning true claims the press for this button; false lets it pass to elements behind.
        if (!m_OnClick)
            return false;
        m_Outline->SetColour(1.0f, 1.0f, 1.0f, LitAlpha);
        return true;
    }

    bool PanelButton::OnRelease(float, float)
    {
        if (!m_OnClick)
            return false;
        m_Outline->SetColour(1.0f, 1.0f, 1.0f, DimAlpha);
        return true;
    }

    bool PanelButton::OnPressCancel(float, float)
    {
        if (!m_OnClick)
            return false;
        m_Outline->SetColour(1.0f, 1.0f, 1.0f, DimAlpha);
        return true;
    }

    bool PanelButton::OnClick(float, float)
    {
        if (!m_OnClick)
            return false;
        // A copy runs: the action may replace this button's action or
        // release the menu that holds it.
        const ClickAction action = m_OnClick;
        action();
        return true;
    }

    bool PanelButton::OnHoverEnter(float, float)
    {
        if (!m_OnClick)
            return false;
        // Only a pressed button lights up on hover, so passing over it without pressing leaves the
        // outline dim. The event is still claimed.
        if (IsPressed())
            m_Outline->SetColour(1.0f, 1.0f, 1.0f, LitAlpha);
        return true;
    }

    bool PanelButton::OnHoverLeave(float, float)
    {
        if (!m_OnClick)
            return false;
        if (IsPressed())
            m_Outline->SetColour(1.0f, 1.0f, 1.0f, DimAlpha);
        return true;
    }
}
