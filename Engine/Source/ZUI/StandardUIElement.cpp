/*
 * Lays out an element's content box inside the rectangle its parent grants and turns raw pointer
 * events into the press, release, click and hover hooks. Each event handler checks the handled
 * flag and HitTest, keeps the pressed or hovered state, and calls a hook. A hook's return value
 * decides whether the element claims the event. The base hooks all return false, so a plain
 * element never claims anything.
 */
#include "ZUI/StandardUIElement.h"

#include <algorithm>

namespace ZUI
{
    ContentRect StandardUIElement::ComputeContentRect(float preferredWidth, float preferredHeight, float fixedWidth,
                                                      float fixedHeight) const
    {
        // Worked case: granted width 100, padding 5, Fit, preferred 40, fixed 0. The width is
        // min(40, max(100, 0)) - 10 = 30, and x = X + 5 + (90 - 30) * alignX, which is X + 35 at
        // an alignment of 0.5.
        const float p = m_Padding;
        ContentRect rect;
        switch (m_SizingMode)
        {
        case SizingMode::Fixed:
            rect.width = fixedWidth - 2.0f * p;
            rect.height = fixedHeight - 2.0f * p;
            break;
        case SizingMode::Fit:
            rect.width = std::min(preferredWidth, std::max(m_Width, fixedWidth)) - 2.0f * p;
            rect.height = std::min(preferredHeight, std::max(m_Height, fixedHeight)) - 2.0f * p;
            break;
        // Fill and every unknown mode take the granted rectangle.
        default:
            rect.width = m_Width - 2.0f * p;
            rect.height = m_Height - 2.0f * p;
            break;
        }
        // The slack (padded granted size less content size) is spread by the alignment: 0 keeps
        // the box at the low edge and 1 pushes it to the high edge.
        rect.x = m_X + p + (m_Width - 2.0f * p - rect.width) * m_AlignX;
        rect.y = m_Y + p + (m_Height - 2.0f * p - rect.height) * m_AlignY;
        return rect;
    }

    bool StandardUIElement::HitTest(float x, float y) const
    {
        float width = 0.0f, height = 0.0f;
        GetDesiredSize(width, height);
        // A fixed size of 0 makes Fit bounded by the granted size alone.
        const ContentRect rect = ComputeContentRect(width, height, 0.0f, 0.0f);
        return rect.x < x && x < rect.x + rect.width && rect.y < y && y < rect.y + rect.height;
    }

    void StandardUIElement::OnPointerDown(float x, float y, bool& handled)
    {
        // An element that an earlier element in the delivery order has already served, or that the
        // pointer is outside, stays unpressed.
        if (handled || !HitTest(x, y))
            return;
        // An unclaimed press leaves m_Pressed false, so the matching release and click never reach
        // this element.
        m_Pressed = OnPress(x, y);
        handled = m_Pressed;
    }

    void StandardUIElement::OnPointerUp(float x, float y, bool& /*handled*/)
    {
        // The handled flag is ignored: every element holding a press gets its release, and a click
        // follows only when the pointer is still inside.
        if (!m_Pressed)
            return;
        m_Pressed = false;
        OnRelease(x, y);
        if (HitTest(x, y))
            OnClick(x, y);
    }

    void StandardUIElement::OnPointerCancel(float x, float y, bool& /*handled*/)
    {
        if (!m_Pressed)
            return;
        // Clears the press without a click, so a later up does nothing.
        m_Pressed = false;
        OnPressCancel(x, y);
    }

    void StandardUIElement::OnPointerMove(float x, float y, bool& handled)
    {
        if (m_Hovered)
        {
            // A hovered element loses its hover once an earlier element has claimed the move or
            // the pointer has left its box. The leave hook's result is ignored.
            if (handled || !HitTest(x, y))
            {
                OnHoverLeave(x, y);
                m_Hovered = false;
            }
            else
            {
                handled = true;
            }
        }
        else if (!handled && HitTest(x, y))
        {
            // Hover starts only if the enter hook accepts it.
            m_Hovered = OnHoverEnter(x, y);
            handled = m_Hovered;
        }
    }

    void StandardUIElement::OnScroll(float /*delta*/, bool& /*handled*/) {}

    // Defaults claim nothing, so events pass through to later elements.
    bool StandardUIElement::OnPress(float, float) { return false; }
    bool StandardUIElement::OnRelease(float, float) { return false; }
    bool StandardUIElement::OnPressCancel(float, float) { return false; }
    bool StandardUIElement::OnClick(float, float) { return false; }
    bool StandardUIElement::OnHoverEnter(float, float) { return false; }
    bool StandardUIElement::OnHoverLeave(float, float) { return false; }
}
