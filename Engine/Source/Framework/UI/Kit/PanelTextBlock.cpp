/*
 * Builds a panel's wrapped-text element. Both constructors first call Build, which adds one
 * UITextBlock child to the stack, and then either set fixed text on its engine block or give the
 * element a provider.
 */
#include "Framework/UI/Kit/PanelTextBlock.h"

#include "Framework/UI/Kit/PanelFont.h"
#include "ZEngine/Application.h"
#include "ZEngine/Text/TextBlock.h"
#include "ZUI/UITextBlock.h"

namespace App
{
    PanelTextBlock::PanelTextBlock(ZEngine::Application* application, const std::string& text, float scale)
    {
        Build(application, scale);
        SetText(text);
    }

    PanelTextBlock::PanelTextBlock(ZEngine::Application* application, TextProvider provider, float scale)
    {
        Build(application, scale);
        m_Text->SetTextProvider(std::move(provider));
    }

    PanelTextBlock::~PanelTextBlock() = default;

    void PanelTextBlock::Build(ZEngine::Application* application, float scale)
    {
        std::unique_ptr<ZEngine::TextBlock> block;
        // The font size in pixels is scale times PanelTextSize, truncated by the cast (for
        // example, 1.5 times 9 gives 13). With no font, block stays null and the child is built
        // without one.
        if (std::shared_ptr<ZEngine::Font> font = GetPanelFont(application, static_cast<int>(scale * PanelTextSize)))
            block = std::make_unique<ZEngine::TextBlock>(application, std::move(font), 1.0f);
        m_Text = std::make_shared<ZUI::UITextBlock>(std::move(block));
        GetChildren().push_back(m_Text);
    }

    void PanelTextBlock::SetText(const std::string& text)
    {
        // Does nothing when the child holds no block, which happens when Build found no font.
        if (ZEngine::TextBlock* block = m_Text->GetTextBlock())
            block->SetText(text);
    }
}
