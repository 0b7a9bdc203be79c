#pragma once
#include "ZUI/UIElement.h"

#include <memory>
#include <vector>

namespace ZUI
{
    class StandardUIElement;

    // A column of children in a window of limited height, scrolled by
    // dragging the held pointer (with inertia after the drag) or by the
    // wheel (a short glide), with elastic overscroll at both ends. The first
    // child is on top. Children are clipped to the window by the scissor
    // test and those wholly outside it are not drawn. It never claims a
    // pointer event for itself; a drag that passes the threshold cancels the
    // children's presses, so a button under the finger releases without a
    // click.
    class UIVerticalScrollContainer : public UIElement
    {
    public:
        // Pointer travel before a press becomes a drag.
        static constexpr float DragThreshold = 5.0f;
        // Scroll units per wheel notch.
        static constexpr float WheelStep = 40.0f;

        void Update(const ZUtil::TimeStep& step) override;
        void Render(ZRenderer::IRenderer* renderer) override;
        // The content's width and its height up to the maximum height.
        void GetDesiredSize(float& width, float& height) const override;
        void SetHeight(float height) override { m_Height = height; }
        void SetWidth(float width) override { m_Width = width; }
        void SetX(float x) override { m_X = x; }
        void SetY(float y) override { m_Y = y; }
        void OnPointerDown(float x, float y, bool& handled) override;
        void OnPointerUp(float x, float y, bool& handled) override;
        void OnPointerCancel(float x, float y, bool& handled) override;
        void OnPointerMove(float x, float y, bool& handled) override;
        void OnScroll(float delta, bool& handled) override;

        // Strictly inside the window.
        bool HitTest(float x, float y) const;
        // The widest child's desired width and the children's desired heights
        // with the spacing between them; (0, 0) without children.
        void MeasureContent(float& width, float& height) const;

        void SetMaxHeight(float height) { m_MaxHeight = height; }
        float GetMaxHeight() const { return m_MaxHeight; }
        void SetSpacing(float spacing) { m_Spacing = spacing; }
        float GetSpacing() const { return m_Spacing; }
        float GetWidth() const { return m_Width; }
        float GetHeight() const { return m_Height; }
        float GetX() const { return m_X; }
        float GetY() const { return m_Y; }
        // 0: the first child's top at the window's top; larger values move
        // the content up. Outside 0 to (content height - height) while
        // overscrolled.
        float GetScrollOffset() const { return m_Offset; }
        float GetTargetOffset() const { return m_Target; }
        // Units per update the content still moves by after a drag.
        float GetVelocity() const { return m_Velocity; }
        // The offset the children were last placed at: past either end it
        // approaches half the height and never reaches it.
        float GetDisplayedOffset() const { return m_Displayed; }
        bool IsPressed() const { return m_Pressed; }
        // Callers append to it. Children are standard elements: their
        // rectangles decide which of them are drawn.
        std::vector<std::shared_ptr<StandardUIElement>>& GetChildren() { return m_Children; }
        const std::vector<std::shared_ptr<StandardUIElement>>& GetChildren() const { return m_Children; }

    private:
        float DisplayedOffset(float maxOffset) const;

        float m_Width = 0.0f;
        float m_Height = 0.0f;
        float m_X = 0.0f;
        float m_Y = 0.0f;
        float m_MaxHeight = 125.0f;
        float m_Spacing = 0.0f;
        std::vector<std::shared_ptr<StandardUIElement>> m_Children;
        bool m_Pressed = false;
        bool m_ThresholdPending = false;
        float m_PressX = 0.0f;
        float m_PressY = 0.0f;
        float m_LastX = 0.0f;
        float m_LastY = 0.0f;
        float m_Offset = 0.0f;
        float m_Velocity = 0.0f;
        float m_Target = 0.0f;
        float m_GlideSpeed = 0.0f;
        float m_Displayed = 0.0f;
    };
}
