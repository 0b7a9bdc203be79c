#pragma once

namespace ZUtil
{
    class TimeStep;
}

namespace ZRenderer
{
    class IRenderer;
}

namespace ZUI
{
    // A node of an interface built in code. Elements are held by shared
    // pointers; a parent keeps its children in the order they were added and
    // a child never knows its parent.
    //
    // Coordinates are y-up, in the units of the screen that drives the tree.
    // A parent places a child in this order, every frame: GetDesiredSize,
    // then SetX, SetY, SetWidth and SetHeight with the rectangle it grants,
    // then Update with the step it was given itself. Render draws with the
    // rectangles of the last Update.
    //
    // Pointer events carry a handled flag: an element that takes the event
    // sets it, and the elements after it in the delivery order see it set.
    // Moves are sent every frame while the pointer is down.
    class UIElement
    {
    public:
        UIElement() = default;
        virtual ~UIElement() = default;
        UIElement(const UIElement&) = delete;
        UIElement& operator=(const UIElement&) = delete;

        virtual void Update(const ZUtil::TimeStep& step) = 0;
        virtual void Render(ZRenderer::IRenderer* renderer) = 0;
        // The size the element would like, padding included.
        virtual void GetDesiredSize(float& width, float& height) const = 0;
        virtual void SetHeight(float height) = 0;
        virtual void SetWidth(float width) = 0;
        virtual void SetX(float x) = 0;
        virtual void SetY(float y) = 0;
        virtual void OnPointerDown(float x, float y, bool& handled) = 0;
        virtual void OnPointerUp(float x, float y, bool& handled) = 0;
        virtual void OnPointerCancel(float x, float y, bool& handled) = 0;
        virtual void OnPointerMove(float x, float y, bool& handled) = 0;
        // Wheel notches of this frame.
        virtual void OnScroll(float delta, bool& handled) = 0;
    };
}
