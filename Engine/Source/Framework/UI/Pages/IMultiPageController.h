#pragma once
#include <functional>

namespace App
{
    // What every page-related piece reads and steers of a paged layout.
    // Pages are numbered with floats: the current page is what is on screen
    // (2.5 shows half of page 2 and half of page 3), the target page is where
    // it is heading. A layout carries at most one controller; users take the
    // first component of the layout that implements this.
    class IMultiPageController
    {
    public:
        using PageListener = std::function<void(const float&)>;

        virtual ~IMultiPageController() = default;

        // True when pages are whole view widths, so a page's layer may be
        // hidden while it is out of view.
        virtual bool IsDiscrete() const = 0;
        // Horizontal displacement (the layout's world units) of a group of
        // pages spanning first to last: positive when the group lies to the
        // right of the view, negative to the left, 0 while the current page
        // lies within [first, last].
        virtual float GetPageOffset(float first, float last) const = 0;
        // Current and target page become page at once.
        virtual void SetPageImmediate(float page) = 0;
        // The current page starts moving to page (limited to the
        // controller's range).
        virtual void SetTargetPage(float page) = 0;
        virtual float GetCurrentPage() const = 0;
        virtual float GetTargetPage() const = 0;
        // Whether value lies within the range, in the units the controller
        // reports to its page listeners.
        virtual bool IsPageInRange(float value) const = 0;
        // Category mask 1.
        virtual void AddPageListener(PageListener listener, int order, bool once) = 0;
    };
}
