/*
 * Lays out its non-null children in a column or a row. GetDesiredSize adds the children along the
 * axis and takes the largest across it. Update asks for that size, gets the content rectangle,
 * splits the difference between the space given and the space asked equally among the children,
 * then places, sizes and updates each one. Render and the pointer and scroll events go to the
 * children first to last through the ChildDelivery helpers, and the events then reach the
 * StandardUIElement handler with the same handled flag.
 */
#include "ZUI/LinearUIContainer.h"

#include "ZUI/ChildDelivery.h"

#include <algorithm>

namespace ZUI
{
    int LinearUIContainer::CountChildren() const
    {
        // Null slots are not counted, matching the helpers that skip them.
        return static_cast<int>(std::count_if(m_Children.begin(), m_Children.end(),
                                              [](const std::shared_ptr<UIElement>& child) { return child != nullptr; }));
    }

    void LinearUIContainer::GetDesiredSize(float& width, float& height) const
    {
        const float p2 = 2.0f * GetPadding();
        width = p2;
        height = p2;
        // An empty container asks for its padding alone.
        if (CountChildren() == 0)
            return;
        // Along the axis: padding, the children and the spacing between them;
        // across it: padding and the largest child.
        if (IsVertical())
            height -= m_Spacing;
        else
            width -= m_Spacing;
        // Example, vertical, padding 4, spacing 2, children 10x20 and 30x5: width max(18, 38) =
        // 38, height 8 - 2 + 2 + 20 + 2 + 5 = 35.
        for (const std::shared_ptr<UIElement>& child : m_Children)
        {
            if (!child)
                continue;
            float w = 0.0f, h = 0.0f;
            child->GetDesiredSize(w, h);
            if (IsVertical())
            {
                width = std::max(width, p2 + w);
                height += m_Spacing + h;
            }
            else
            {
                width += m_Spacing + w;
                height = std::max(height, p2 + h);
            }
        }
    }

    void LinearUIContainer::Update(const ZUtil::TimeStep& step)
    {
        const int count = CountChildren();
        // With no children nothing is laid out or updated.
        if (count == 0)
            return;
        float desiredWidth = 0.0f, desiredHeight = 0.0f;
        GetDesiredSize(desiredWidth, desiredHeight);
        const ContentRect content = ComputeContentRect(desiredWidth, desiredHeight, 0.0f, 0.0f);
        const float p2 = 2.0f * GetPadding();
        // Shared equally; negative when the container got less than it asked for.
        const float share = IsVertical() ? (p2 + content.height - desiredHeight) / static_cast<float>(count)
                                         : (p2 + content.width - desiredWidth) / static_cast<float>(count);
        if (IsVertical())
        {
            // Bottom up from the last child, so the first ends on top.
            float y = content.y;
            // With heights 30 and 15 after the share, the last child sits at content.y and the
            // first at content.y + 15 + 2.
            ForEachChildLastToFirst(m_Children, [&](UIElement& child) {
                float w = 0.0f, h = 0.0f;
                child.GetDesiredSize(w, h);
                h += share;
                child.SetX(content.x);
                child.SetY(y);
                y += m_Spacing + h;
                // Each child is stretched to the full content width, whatever width it asked for.
                child.SetWidth(content.width);
                child.SetHeight(h);
                child.Update(step);
            });
        }
        else
        {
            float x = content.x;
            // Left to right in list order, each child's height set to the content height.
            ForEachChildFirstToLast(m_Children, [&](UIElement& child) {
                float w = 0.0f, h = 0.0f;
                child.GetDesiredSize(w, h);
                w += share;
                child.SetX(x);
                child.SetY(content.y);
                x += m_Spacing + w;
                child.SetWidth(w);
                child.SetHeight(content.height);
                child.Update(step);
            });
        }
    }

    void LinearUIContainer::Render(ZRenderer::IRenderer* renderer)
    {
        // Children render in list order.
        ForEachChildFirstToLast(m_Children, [&](UIElement& child) { child.Render(renderer); });
    }

    void LinearUIContainer::OnPointerDown(float x, float y, bool& handled)
    {
        // Every non-null child is called whatever handled holds; the flag each one leaves is then
        // seen by the base handler.
        ForEachChildFirstToLast(m_Children, [&](UIElement& child) { child.OnPointerDown(x, y, handled); });
        StandardUIElement::OnPointerDown(x, y, handled);
    }

    void LinearUIContainer::OnPointerUp(float x, float y, bool& handled)
    {
        ForEachChildFirstToLast(m_Children, [&](UIElement& child) { child.OnPointerUp(x, y, handled); });
        StandardUIElement::OnPointerUp(x, y, handled);
    }

    void LinearUIContainer::OnPointerMove(float x, float y, bool& handled)
    {
        ForEachChildFirstToLast(m_Children, [&](UIElement& child) { child.OnPointerMove(x, y, handled); });
        StandardUIElement::OnPointerMove(x, y, handled);
    }

    void LinearUIContainer::OnScroll(float delta, bool& handled)
    {
        ForEachChildFirstToLast(m_Children, [&](UIElement& child) { child.OnScroll(delta, handled); });
        StandardUIElement::OnScroll(delta, handled);
    }
}
