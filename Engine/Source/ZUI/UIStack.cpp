/*
 * Layers children on one rectangle. Update measures the largest child, derives the stack's content
 * box from that, and grants the same box to every child. Rendering runs first to last, so later
 * children draw on top. Pointer events run last to first, so the topmost child can claim them
 * before the children beneath. The stack's own press and hover handling comes after its children.
 */
#include "ZUI/UIStack.h"

#include "ZUI/ChildDelivery.h"

#include <algorithm>

namespace ZUI
{
    // Each axis is measured separately, so the width and height may come from different children.
    // With no children or only empty slots, the result is the padding alone.
    void UIStack::GetDesiredSize(float& width, float& height) const
    {
        const float p2 = 2.0f * GetPadding();
        width = p2;
        height = p2;
        for (const std::shared_ptr<UIElement>& child : m_Children)
        {
            if (!child)
                continue;
            float w = 0.0f, h = 0.0f;
            child->GetDesiredSize(w, h);
            width = std::max(width, p2 + w);
            height = std::max(height, p2 + h);
        }
    }

    void UIStack::Update(const ZUtil::TimeStep& step)
    {
        // Nothing is measured or placed for an empty stack.
        if (m_Children.empty())
            return;
        float desiredWidth = 0.0f, desiredHeight = 0.0f;
        GetDesiredSize(desiredWidth, desiredHeight);
        // The stack's own desired size bounds the box in Fit mode, and every child is granted this
        // one rectangle whatever its own desired size.
        const ContentRect content = ComputeContentRect(desiredWidth, desiredHeight, 0.0f, 0.0f);
        ForEachChildFirstToLast(m_Children, [&](UIElement& child) {
            child.SetX(content.x);
            child.SetY(content.y);
            child.SetWidth(content.width);
            child.SetHeight(content.height);
            child.Update(step);
        });
    }

    void UIStack::Render(ZRenderer::IRenderer* renderer)
    {
        ForEachChildFirstToLast(m_Children, [&](UIElement& child) { child.Render(renderer); });
    }

    void UIStack::OnPointerDown(float x, float y, bool& handled)
    {
        // Last to first: the child drawn on top sees the press first and can set handled before
        // the children beneath it.
        ForEachChildLastToFirst(m_Children, [&](UIElement& child) { child.OnPointerDown(x, y, handled); });
        StandardUIElement::OnPointerDown(x, y, handled);
    }

    void UIStack::OnPointerUp(float x, float y, bool& handled)
    {
        ForEachChildLastToFirst(m_Children, [&](UIElement& child) { child.OnPointerUp(x, y, handled); });
        // Releases reach every child regardless of handled, since each pressed element must clear
        // its own press.
        StandardUIElement::OnPointerUp(x, y, handled);
    }

    void UIStack::OnPointerMove(float x, float y, bool& handled)
    {
        ForEachChildLastToFirst(m_Children, [&](UIElement& child) { child.OnPointerMove(x, y, handled); });
        StandardUIElement::OnPointerMove(x, y, handled);
    }

    void UIStack::OnScroll(float delta, bool& handled)
    {
        ForEachChildLastToFirst(m_Children, [&](UIElement& child) { child.OnScroll(delta, handled); });
        // The base handler does nothing, so only children react to scrolling.
        StandardUIElement::OnScroll(delta, handled);
    }
}
