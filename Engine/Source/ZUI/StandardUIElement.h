#pragma once
#include "ZUI/UIElement.h"

namespace ZUI
{
    // How an element fills the rectangle its parent grants.
    namespace SizingMode
    {
        enum Enum : int
        {
            Fixed = 0, // the fixed size, whatever is granted
            Fit = 1,   // the preferred size, at most what is granted (or the fixed size when larger)
            Fill = 2   // everything granted
        };
    }

    // Where an element's content box lies inside the rectangle granted to
    // it (ComputeContentRect).
    struct ContentRect
    {
        float width = 0.0f;
        float height = 0.0f;
        float x = 0.0f;
        float y = 0.0f;
    };

    // The common base of the library's elements: the granted rectangle,
    // alignment and padding of the content box, and presses, clicks and
    // hovers turned into hooks. An element claims a press or a hover only
    // when the hook returns true, so plain elements never consume events and
    // the first element in a delivery order whose hook answers true takes
    // the event from those after it.
    class StandardUIElement : public UIElement
    {
    public:
        StandardUIElement() = default;

        void SetHeight(float height) override { m_Height = height; }
        void SetWidth(float width) override { m_Width = width; }
        void SetX(float x) override { m_X = x; }
        void SetY(float y) override { m_Y = y; }
        void OnPointerDown(float x, float y, bool& handled) override;
        void OnPointerUp(float x, float y, bool& handled) override;
        void OnPointerCancel(float x, float y, bool& handled) override;
        // Hover: only sent while the pointer is down, so an element is
        // hovered while the held pointer is over it.
        void OnPointerMove(float x, float y, bool& handled) override;
        void OnScroll(float delta, bool& handled) override;

        // Strictly inside the content box: a point on its edge misses.
        virtual bool HitTest(float x, float y) const;
        virtual bool OnPress(float x, float y);
        virtual bool OnRelease(float x, float y);
        virtual bool OnPressCancel(float x, float y);
        virtual bool OnClick(float x, float y);
        virtual bool OnHoverEnter(float x, float y);
        virtual bool OnHoverLeave(float x, float y);

        // SizingMode values; any other value sizes as Fill.
        void SetSizingMode(int mode) { m_SizingMode = mode; }
        void SetPadding(float padding) { m_Padding = padding; }
        void SetAlignX(float align) { m_AlignX = align; }
        void SetAlignY(float align) { m_AlignY = align; }

        float GetWidth() const { return m_Width; }
        float GetHeight() const { return m_Height; }
        float GetX() const { return m_X; }
        float GetY() const { return m_Y; }
        float GetAlignX() const { return m_AlignX; }
        float GetAlignY() const { return m_AlignY; }
        float GetPadding() const { return m_Padding; }
        int GetSizingMode() const { return m_SizingMode; }
        bool IsPressed() const { return m_Pressed; }
        bool IsHovered() const { return m_Hovered; }

        // The content box for a preferred and a fixed size: the fixed size,
        // the preferred size bounded by the larger of the granted and fixed
        // sizes, or the granted size (by the sizing mode), less the padding
        // on both sides; placed inside the padded rectangle by the alignment.
        // Containers pass their own desired size as preferred size and 0 as
        // fixed size.
        ContentRect ComputeContentRect(float preferredWidth, float preferredHeight, float fixedWidth,
                                       float fixedHeight) const;

    private:
        float m_Width = 0.0f;
        float m_Height = 0.0f;
        float m_X = 0.0f;
        float m_Y = 0.0f;
        float m_AlignX = 0.0f;
        float m_AlignY = 0.0f;
        float m_Padding = 0.0f;
        int m_SizingMode = SizingMode::Fill;
        bool m_Pressed = false;
        bool m_Hovered = false;
    };
}
