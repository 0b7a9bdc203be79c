/*
 * Turns pointer 0's horizontal drags into a fractional page number for a run of view-wide pages.
 * The constructor defers Activate, which registers Update, reads the page range and starting page
 * through ReadPage and announces the starting page. While the layout is unpaused, visible and has
 * a camera, each Update follows a press and drag by setting the current page directly. On release,
 * Release picks the previous, the same or the next page as the target. While the pointer is up,
 * the current page runs to the target, and listeners hear it when it lands. Page layers read
 * GetPageOffset to place themselves.
 */
#include "Framework/UI/Pages/UiMultiPageController.h"

#include "Framework/Components/CameraComponent.h"
#include "Framework/Input/BufferedPointerInput.h"
#include "Framework/Runtime/LevelRuntime.h"
#include "Framework/Runtime/ProjectRuntime.h"
#include "Framework/UI/Pages/WholePage.h"
#include "ZLog/Log.h"
#include "ZUtil/TimeStep.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace App
{
    UiMultiPageController::UiMultiPageController(Runtime* runtime, LevelLayoutEntity* owner,
                                                 SharedBehaviourData* data)
        : BehaviourComponent(runtime, owner, data)
    {
        // With no owner or no runtime, Activate never runs: no update listener is added and the
        // page fields keep their defaults.
        if (owner && owner->GetRuntime())
            owner->GetRuntime()->AddDeferredCall([this] { Activate(); }, GetIntProperty("activatePriority", 0));
    }

    void UiMultiPageController::Activate()
    {
        LevelRuntime* level = GetOwner()->GetRuntime();
        // Registered at UpdateOrder -5, one below the -4 that UiPage and UiPageButtonFocusControl
        // use.
        level->AddUpdateListener([this](const ZUtil::TimeStep& step) { Update(step); }, UpdateOrder, false, 1);
        ProjectRuntime* project = level->GetProjectRuntime();
        // Without pointer input, Update still carries the current page to whatever target
        // SetTargetPage sets.
        m_PointerInput = project ? project->GetPointerInput() : nullptr;
        // Both ends pass through ReadPage, so each lies within ±PageLimit.
        m_PageMin = ReadPage("pageMin", -1.0f);
        m_PageMax = ReadPage("pageMax", 999.0f);
        // Not clamped to the range: a screen may open on a page outside the
        // range the user can reach by dragging.
        m_CurrentPage = ReadPage("initialPage", 0.0f);
        // Current and target start equal, so nothing animates until a drag or a new target.
        m_TargetPage = m_CurrentPage;
        m_Dragging = false;
        m_PressPosition = b2Vec2(0.0f, 0.0f);
        m_PressTime = 0.0f;
        // Only listeners added before this call hear the starting page here; one added later first
        // hears a later landing.
        m_PageListeners.Dispatch(m_CurrentPage);
    }

    // For example, a "pageMax" of 5e6 comes back as 1000000 with a warning. A NaN becomes
    // -1000000, and because NaN differs from every value, that case also warns.
    float UiMultiPageController::ReadPage(const char* key, float defaultValue) const
    {
        const float page = GetFloatProperty(key, defaultValue);
        const float limited = LimitPage(page);
        if (limited != page)
            ZLog::Log::GetInstance()->Write(
                ZLog::LOG_WARNING, "",
                "The " + GetProperties()->DescribeOwner() + " " + GetProperties()->DescribeGiven(key) + ", beyond the " +
                    std::to_string(static_cast<int32_t>(PageLimit)) + " pages a menu may have; it is held at " +
                    std::to_string(static_cast<int32_t>(limited)) + ".");
        return limited;
    }

    // Pages are exactly this wide, in the view rect's units.
    float UiMultiPageController::ViewWidth() const
    {
        const b2AABB view = GetOwner()->GetViewRect();
        return view.upperBound.x - view.lowerBound.x;
    }

    // Inside [first, last] the layer sits still; outside it, the layer is offset by the distance
    // to the nearer end in view widths. With first 2, last 3 and w 100: current 0.5 gives (2 -
    // 0.5) * 100 = 150, and current 4 gives (3 - 4) * 100 = -100.
    float UiMultiPageController::GetPageOffset(float first, float last) const
    {
        const float c = m_CurrentPage;
        if (c < first)
            return (first - c) * ViewWidth();
        if (c > last)
            return (last - c) * ViewWidth();
        return 0.0f;
    }

    // Jumps without a dispatch: the next Update sees no change from its own starting page, so
    // listeners are not told of this page.
    void UiMultiPageController::SetPageImmediate(float page)
    {
        m_CurrentPage = page;
        m_TargetPage = page;
    }

    // Only the target moves; while the pointer is up, Update walks the current page towards it.
    void UiMultiPageController::SetTargetPage(float page)
    {
        // Raised first, lowered last: with an inverted range the maximum wins.
        m_TargetPage = std::min(std::max(page, m_PageMin), m_PageMax);
    }

    void UiMultiPageController::AddPageListener(PageListener listener, int order, bool once)
    {
        m_PageListeners.Add(std::move(listener), order, once, 1);
    }

    // t is still the target from before the drag, since dragging changes only the current page.
    // With t 2, dragging to 1.4 (at or below 1.5) targets page 1. A 0.1 s flick that stays at 2.3
    // but ends left of the press targets page 3.
    void UiMultiPageController::Release(float pointerX, float lastStepX)
    {
        const float t = m_TargetPage;
        // The neighbours are clamped to the range, so a release at either end leaves the target at
        // that end.
        const float previous = std::max(m_PageMin, t - 1.0f);
        const float next = std::min(m_PageMax, t + 1.0f);
        if (m_CurrentPage <= t - 0.5f)
            m_TargetPage = previous;
        else if (m_CurrentPage >= t + 0.5f)
            m_TargetPage = next;
        else if (m_PressTime <= FlickTime)
        {
            // The press position was shifted by the drag threshold when the drag took hold. A
            // pointer ending exactly on it keeps the target.
            if (pointerX > m_PressPosition.x)
                m_TargetPage = previous;
            else if (pointerX < m_PressPosition.x)
                m_TargetPage = next;
        }
        // A slow, short drag follows the pointer's last step, as a flick
        // follows its whole travel: a step right towards the previous page,
        // a step left towards the next, and only on the side the page was
        // already dragged to.
        else if (m_CurrentPage < t && lastStepX > 1.0f)
            m_TargetPage = previous;
        else if (m_CurrentPage > t && lastStepX < -1.0f)
            m_TargetPage = next;
    }

    // The page at entry is kept so that the dispatch at the end fires only when this update moved
    // the page.
    void UiMultiPageController::Update(const ZUtil::TimeStep& step)
    {
        const float before = m_CurrentPage;
        LevelLayoutEntity* layout = GetOwner();
        const CameraComponent* camera = layout->GetCamera();
        // A paused, hidden or cameraless layout freezes the page and keeps any press state as it
        // was.
        if (layout->IsPaused() || !layout->IsVisible() || !camera)
            return;

        const float dt = step.GetDelta();
        // Dividing pointer travel by the pixel scale gives the units of DragThreshold and
        // ViewWidth; a non-positive scale skips all pointer handling.
        const float s = camera->GetPixelScale();
        const float w = ViewWidth();
        const BufferedPointerInput::PointerState* pointer = m_PointerInput ? m_PointerInput->GetPointer(0) : nullptr;
        if (pointer && s > 0.0f)
        {
            // Taking the base from the current page lets a press catch a page still animating. The
            // target is left alone.
            if (pointer->WasPressed())
            {
                m_PageAtPress = m_CurrentPage;
                m_Dragging = false;
                m_PressPosition = pointer->GetPosition();
                m_PressTime = 0.0f;
            }
            else if (pointer->IsDown())
            {
                m_PressTime += dt;
                // d is positive when the pointer has moved left of the press, which leads to
                // higher pages.
                float d = (m_PressPosition.x - pointer->GetX()) / s;
                // With s 2 and the pointer 40 px left of the press, d is 20 units, above the
                // threshold of 15. The press point moves 30 px left, and d becomes 10 px / 2 = 5
                // units.
                if (!m_Dragging && std::fabs(d) > DragThreshold)
                {
                    // The first units are absorbed, so the page does not
                    // jump when the drag takes hold.
                    m_PressPosition.x += pointer->GetX() > m_PressPosition.x ? DragThreshold * s : -DragThreshold * s;
                    m_Dragging = true;
                    d = (m_PressPosition.x - pointer->GetX()) / s;
                }
                // The w > 0 test guards the division. With w 100, d 50 moves half a page from the
                // page at press.
                if (m_Dragging && w > 0.0f)
                    m_CurrentPage = m_PageAtPress + d / w;
            }
            else if (pointer->WasReleased() && m_Dragging)
                Release(pointer->GetX(), pointer->GetMovementX());
        }

        // With a minimum of 0, a raw page of -1 becomes 0 - 0.4 * ln 2 ≈ -0.28; at the end itself
        // ln 1 is 0, so the stretch starts smoothly.
        if (pointer && pointer->IsDown())
        {
            // Past the ends the view stretches and resists more the further
            // it goes.
            if (m_CurrentPage < m_PageMin)
                m_CurrentPage = m_PageMin - 0.4f * std::log(m_PageMin + 1.0f - m_CurrentPage);
            else if (m_CurrentPage > m_PageMax)
                m_CurrentPage = m_PageMax + 0.4f * std::log(m_CurrentPage + 1.0f - m_PageMax);
        }
        else
        {
            // At 4 pages per second and dt 1/60, each update moves about 0.067 pages. The step
            // snaps exactly onto the target, which the equality test below relies on.
            const float stepPages = PagesPerSecond * dt;
            if (m_CurrentPage < m_TargetPage)
                m_CurrentPage = m_CurrentPage + stepPages >= m_TargetPage ? m_TargetPage : m_CurrentPage + stepPages;
            else if (m_CurrentPage > m_TargetPage)
                m_CurrentPage = m_CurrentPage - stepPages <= m_TargetPage ? m_TargetPage : m_CurrentPage - stepPages;
        }

        // Fires once per landing: the page changed in this update and now equals the target
        // exactly.
        if (m_CurrentPage != before && m_CurrentPage == m_TargetPage)
            m_PageListeners.Dispatch(m_CurrentPage);
    }
}
