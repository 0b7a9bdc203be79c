/*
 * Puts one label holding the heading text, in the kit font at scale x 16 pixels, into the
 * heading's stack. Without the font, the UI label wraps no text label.
 */
#include "Framework/UI/Kit/PanelHeading.h"

#include "Framework/UI/Kit/PanelFont.h"
#include "ZEngine/Application.h"
#include "ZEngine/Text/Label.h"
#include "ZUI/UILabel.h"

namespace App
{
    PanelHeading::PanelHeading(ZEngine::Application* application, const std::string& text, float scale)
    {
        std::unique_ptr<ZEngine::Label> label;
        // At scale 1 this asks for 16 pixels. A null font leaves the element without text, but it
        // is still added.
        if (std::shared_ptr<ZEngine::Font> font = GetPanelFont(application, static_cast<int>(scale * PanelHeadingSize)))
        {
            label = std::make_unique<ZEngine::Label>(application, std::move(font), 1.0f, false);
            label->SetText(text);
        }
        m_Label = std::make_shared<ZUI::UILabel>(std::move(label));
        GetChildren().push_back(m_Label);
    }

    PanelHeading::~PanelHeading() = default;
}
