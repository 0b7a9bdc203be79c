/*
 * Wraps a wrapped-text block as a widget. Each update refreshes its text from the provider, wraps
 * it to the granted content width and positions it. Its desired size is the block's laid-out size.
 */
#include "ZUI/UITextBlock.h"

#include "ZEngine/Text/TextBlock.h"

namespace ZUI
{
    UITextBlock::UITextBlock(std::unique_ptr<ZEngine::TextBlock> block) : m_Block(std::move(block)) {}

    UITextBlock::~UITextBlock()
    {
        // The provider is dropped before the block, in the same order as the label element.
        m_TextProvider = nullptr;
        m_Block.reset();
    }

    void UITextBlock::SetTextProvider(TextProvider provider)
    {
        m_TextProvider = std::move(provider);
        if (m_TextProvider && m_Block)
            m_Block->SetText(m_TextProvider());
    }

    void UITextBlock::Update(const ZUtil::TimeStep& /*step*/)
    {
        if (!m_Block)
            return;
        // Text is set before the wrap width, so the block lays out the new text at the new width.
        if (m_TextProvider)
            m_Block->SetText(m_TextProvider());
        const float p = GetPadding();
        const float contentWidth = GetWidth() - 2.0f * p;
        // The granted width drives the wrap, so the height this element desires in the next
        // measurement depends on the width granted in this update.
        m_Block->SetMaxWidth(contentWidth);
        // Horizontally the alignment uses the content width, which is the padded width here.
        // Vertically it matches the label's placement.
        m_Block->SetPositionXY(GetX() + p + GetAlignX() * contentWidth,
                               GetY() + p + (GetHeight() - 2.0f * p) * GetAlignY());
    }

    void UITextBlock::Render(ZRenderer::IRenderer* renderer)
    {
        if (m_Block)
            m_Block->Draw(renderer);
    }

    void UITextBlock::GetDesiredSize(float& width, float& height) const
    {
        const float p2 = 2.0f * GetPadding();
        width = p2;
        height = p2;
        if (!m_Block)
            return;
        // This is the size at the block's last wrap width, not at the width about to be granted.
        const b2Vec2 size = m_Block->GetSize();
        width += size.x;
        height += size.y;
    }
}
