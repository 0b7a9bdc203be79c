/*
 * Wraps a text label as a widget: it feeds the provider's text into the label, places the label
 * each update, and measures from its laid-out size.
 */
#include "ZUI/UILabel.h"

#include "ZEngine/Text/Label.h"

namespace ZUI
{
    UILabel::UILabel(std::unique_ptr<ZEngine::Label> label) : m_Label(std::move(label)) {}

    // The raw pointer is adopted by the unique_ptr and deleted with the element.
    UILabel::UILabel(ZEngine::Label* label) : m_Label(label) {}

    UILabel::~UILabel()
    {
        // The provider may refer to the label's owner's state: it goes first.
        m_TextProvider = nullptr;
        m_Label.reset();
    }

    void UILabel::SetTextProvider(TextProvider provider)
    {
        m_TextProvider = std::move(provider);
        // Without a label the provider is only stored, and the first update does nothing with it.
        if (m_TextProvider && m_Label)
            m_Label->SetText(m_TextProvider());
    }

    void UILabel::Update(const ZUtil::TimeStep& /*step*/)
    {
        if (!m_Label)
            return;
        // The label lays out again only when the text differs.
        if (m_TextProvider)
            m_Label->SetText(m_TextProvider());
        const float p = GetPadding();
        // Example: X 10, width 100, padding 5, alignX 0.5 gives 10 + 5 + 90 * 0.5 = 60.
        m_Label->SetPosition(GetX() + p + (GetWidth() - 2.0f * p) * GetAlignX(),
                             GetY() + p + (GetHeight() - 2.0f * p) * GetAlignY());
    }

    void UILabel::Render(ZRenderer::IRenderer* renderer)
    {
        if (m_Label)
            m_Label->Draw(renderer);
    }

    void UILabel::GetDesiredSize(float& width, float& height) const
    {
        const float p2 = 2.0f * GetPadding();
        width = p2;
        height = p2;
        if (!m_Label)
            return;
        // The size comes from the label's current text, so it follows the provider only after
        // Update has set that text.
        const b2Vec2 size = m_Label->GetSize();
        width += size.x;
        height += size.y;
    }
}
