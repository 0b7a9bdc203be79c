#pragma once
#include "ZUI/StandardUIElement.h"

#include <functional>

namespace ZUI
{
    // The base of leaf elements: a content size (what the element shows), a
    // fixed size for the fixed and fit sizing modes, and a click action. A
    // widget claims presses only when it has an action and never claims
    // hovers, so without one every event passes on to the elements after it.
    class StandardUIWidget : public StandardUIElement
    {
    public:
        using ClickAction = std::function<void()>;

        // The content size with the padding on both sides.
        void GetDesiredSize(float& width, float& height) const override;
        // As the element's, with the content size as preferred size and the
        // fixed size as fixed size.
        bool HitTest(float x, float y) const override;
        bool OnPress(float x, float y) override;
        bool OnRelease(float x, float y) override;
        // Runs the action when there is one.
        bool OnClick(float x, float y) override;

        void SetFixedSize(float width, float height)
        {
            m_FixedWidth = width;
            m_FixedHeight = height;
        }
        void SetContentSize(float width, float height)
        {
            m_ContentWidth = width;
            m_ContentHeight = height;
        }
        float GetFixedWidth() const { return m_FixedWidth; }
        float GetFixedHeight() const { return m_FixedHeight; }
        float GetContentWidth() const { return m_ContentWidth; }
        float GetContentHeight() const { return m_ContentHeight; }

        void SetOnClick(ClickAction action) { m_OnClick = std::move(action); }
        ClickAction GetOnClick() const { return m_OnClick; }

    private:
        float m_FixedWidth = 0.0f;
        float m_FixedHeight = 0.0f;
        float m_ContentWidth = 0.0f;
        float m_ContentHeight = 0.0f;
        ClickAction m_OnClick;
    };
}
