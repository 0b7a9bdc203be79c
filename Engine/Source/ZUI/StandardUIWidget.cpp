/*
 * Sizes a leaf widget by its content size and ties the press, release and click hooks to whether a
 * click action is set.
 */
#include "ZUI/StandardUIWidget.h"

namespace ZUI
{
    void StandardUIWidget::GetDesiredSize(float& width, float& height) const
    {
        width = m_ContentWidth + 2.0f * GetPadding();
        height = m_ContentHeight + 2.0f * GetPadding();
    }

    bool StandardUIWidget::HitTest(float x, float y) const
    {
        // Using the fixed size here gives Fixed and Fit widgets the same box they lay out with.
        const ContentRect rect = ComputeContentRect(m_ContentWidth, m_ContentHeight, m_FixedWidth, m_FixedHeight);
        return rect.x < x && x < rect.x + rect.width && rect.y < y && y < rect.y + rect.height;
    }

    // Without an action the press is not claimed, so m_Pressed stays false and no click can
    // follow.
    bool StandardUIWidget::OnPress(float, float) { return static_cast<bool>(m_OnClick); }
    bool StandardUIWidget::OnRelease(float, float) { return static_cast<bool>(m_OnClick); }

    bool StandardUIWidget::OnClick(float, float)
    {
        if (!m_OnClick)
            return false;
        // A copy runs: the action may replace or clear the widget's own.
        const ClickAction action = m_OnClick;
        action();
        return true;
    }
}
