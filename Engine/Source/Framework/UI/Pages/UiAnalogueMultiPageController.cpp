/*
 * Keeps one scroll position as an eased transition from m_From to m_To. It maps that position to
 * float page numbers through the sorted "pages" list: linear between listed positions, and 400
 * units per page beyond both ends. Activation is deferred by the constructor; it reads the
 * properties and registers Update. Each Update either follows pointer 0 through a drag that began
 * inside the y band, or advances the running transition. On release, the drag becomes a fling or a
 * snap, both built with StartTransition.
 */
#include "Framework/UI/Pages/UiAnalogueMultiPageController.h"

#include "Framework/Components/CameraComponent.h"
#include "Framework/Input/BufferedPointerInput.h"
#include "Framework/Runtime/LevelRuntime.h"
#include "Framework/Runtime/ProjectRuntime.h"
#include "Framework/UI/Pages/RoundHalfAway.h"
#include "Framework/Util/ParseFloatList.h"
#include "ZLog/Log.h"
#include "ZUtil/SmoothStep.h"
#include "ZUtil/TimeStep.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace App
{
    namespace
    {
        // Pages are numbered by their place in the list: a page whose
        // position is not finite takes the position of the page before it
        // (the first finite one after it when there is none before), so that
        // every later page stays the page the data makes it. With no finite
        // position at all there are no pages.
        void StandInForNotFinite(std::vector<float>& positions)
        {
            // Example: {NaN, 100, inf, 300} becomes {100, 100, 100, 300}. The leading NaN has no
            // page before it, so it takes the first finite value.
            const auto firstFinite =
                std::find_if(positions.begin(), positions.end(), [](float p) { return std::isfinite(p); });
            if (firstFinite == positions.end())
            {
                positions.clear();
                return;
            }
            float previous = *firstFinite;
            for (float& position : positions)
            {
                if (std::isfinite(position))
                    previous = position;
                else
                    position = previous;
            }
        }
    }

    UiAnalogueMultiPageController::UiAnalogueMultiPageController(Runtime* runtime, LevelLayoutEntity* owner,
                                                                 SharedBehaviourData* data)
        : BehaviourComponent(runtime, owner, data)
    {
        if (owner && owner->GetRuntime())
            owner->GetRuntime()->AddDeferredCall([this] { Activate(); }, GetIntProperty("activatePriority", 0));
    }

    void UiAnalogueMultiPageController::Activate()
    {
        LevelRuntime* level = GetOwner()->GetRuntime();
        level->AddUpdateListener([this](const ZUtil::TimeStep& step) { Update(step); }, UpdateOrder, false, 1);
        ProjectRuntime* project = level->GetProjectRuntime();
        m_PointerInput = project ? project->GetPointerInput() : nullptr;
        // Starts at position 0 with no transition running, before the pages are known; 0 need not
        // be a page.
        SetAt(0.0f);
        m_YMin = GetFloatProperty("yMin", -std::numeric_limits<float>::max());
        m_YMax = GetFloatProperty("yMax", std::numeric_limits<float>::max());
        m_MoveSpeed = GetFloatProperty("moveSpeed", 1000.0f);
        // A speed that is not positive and finite would make every move
        // endless or its duration NaN: such moves happen at once instead.
        if (!(m_MoveSpeed > 0.0f) || !std::isfinite(m_MoveSpeed))
        {
            ZLog::Log::GetInstance()->Write(2, "UiAnalogueMultiPageController",
                                           "moveSpeed must be a positive number; pages will move at once");
            // With infinity, every SnapAtSpeed duration becomes distance / infinity = 0, an
            // instant move.
            m_MoveSpeed = std::numeric_limits<float>::infinity();
        }
        std::vector<float> positions;
        std::vector<std::string> written;
        std::string pages;
        if (GetProperties()->TryGetString("pages", pages) &&
            ParseFloatList(pages, positions, NotFinite::Keep, &written) > 0)
        {
            GetProperties()->WarnNotFinite(
                "pages", ("which holds entries that are not finite numbers (" + QuoteNotFinite(positions, written) +
                          "); each such page stands on the page before it")
                             .c_str());
            StandInForNotFinite(positions);
        }
        SetPositions(std::move(positions));
    }

    void UiAnalogueMultiPageController::SetPositions(std::vector<float> positions)
    {
        // PosToPage's lower_bound and PageToPos's interpolation rely on this sort. Page numbers
        // follow the sorted order, so "300,100" makes 100 page 0; duplicates stay as pages at one
        // position.
        std::sort(positions.begin(), positions.end());
        m_Positions = std::move(positions);
    }

    float UiAnalogueMultiPageController::PageToPos(float x) const
    {
        const std::size_t n = m_Positions.size();
        if (n == 0)
            return 0.0f;
        // Example with positions {0, 100, 400}: page -0.5 gives 0 + 400 × -0.5 = -200, page 1.5
        // gives 100 + 300 × 0.5 = 250, and page 2.5 gives 400 + 400 × 0.5 = 600.
        if (x < 0.0f)
            return m_Positions[0] + UnitsPerPageBeyond * x;
        const float floorX = std::floor(x);
        if (floorX + 1.0f < static_cast<float>(n))
        {
            const auto i = static_cast<std::size_t>(floorX);
            return m_Positions[i] + (m_Positions[i + 1] - m_Positions[i]) * (x - floorX);
        }
        return m_Positions[n - 1] + UnitsPerPageBeyond * (x - static_cast<float>(n - 1));
    }

    float UiAnalogueMultiPageController::PosToPage(float y) const
    {
        const std::size_t n = m_Positions.size();
        if (n == 0)
            return 0.0f;
        // k is the first entry not below y, so m_Positions[k-1] < y <= m_Positions[k]. With
        // positions {0, 100, 400}: y = 250 gives k = 2 and 1 + 150/300 = 1.5, while y = -200 gives
        // k = 0 and -0.5.
        const auto k = static_cast<std::size_t>(std::lower_bound(m_Positions.begin(), m_Positions.end(), y) -
                                                m_Positions.begin());
        if (k == 0)
            return (y - m_Positions[0]) / UnitsPerPageBeyond;
        if (k == n)
            return static_cast<float>(n - 1) + (y - m_Positions[n - 1]) / UnitsPerPageBeyond;
        const float lower = m_Positions[k - 1];
        const float upper = m_Positions[k];
        if (upper == lower)
            return static_cast<float>(k - 1);
        return static_cast<float>(k - 1) + (y - lower) / (upper - lower);
    }

    float UiAnalogueMultiPageController::SnapPos(float y) const
    {
        // Rounds the page, then clamps to the listed range. With positions {0, 100, 400}: y = 260
        // is page 1.53, rounded to 2, position 400. y = -300 is page -0.75, rounded to -1,
        // position -400, clamped to 0.
        const float snapped = PageToPos(RoundHalfAway(PosToPage(y)));
        return std::min(std::max(snapped, FirstPos()), LastPos());
    }

    float UiAnalogueMultiPageController::NextPagePos(float y) const
    {
        // ceil keeps a position that already sits on a page at that page; the fling code adds 1 to
        // get past it.
        return std::min(PageToPos(std::ceil(PosToPage(y))), LastPos());
    }

    float UiAnalogueMultiPageController::PrevPagePos(float y) const
    {
        return std::max(PageToPos(std::floor(PosToPage(y))), FirstPos());
    }

    float UiAnalogueMultiPageController::GetPosition() const
    {
        // A finished or zero-length transition returns m_To, so a m_Duration of 0 is never divided
        // by.
        if (m_Elapsed >= m_Duration)
            return m_To;
        const float t = m_Elapsed / m_Duration;
        float s = t;
        // The fling easing t(3 - t²)/2 starts at 1.5 times the mean speed and ends at zero speed;
        // Linear leaves s = t.
        if (m_Easing == Easing::Smooth)
            s = ZUtil::SmoothStep(t);
        else if (m_Easing == Easing::Fling)
            s = t * (3.0f - t * t) * 0.5f;
        return m_From + (m_To - m_From) * s;
    }

    void UiAnalogueMultiPageController::StartTransition(float to, float duration, Easing easing)
    {
        // Starting from the current eased position lets a new transition interrupt a running one
        // without a jump.
        m_From = GetPosition();
        m_To = to;
        m_Elapsed = 0.0f;
        // A negative duration, such as a fling whose target lies against its own direction,
        // becomes 0, an instant move.
        m_Duration = duration > 0.0f ? duration : 0.0f;
        m_Easing = easing;
    }

    void UiAnalogueMultiPageController::SetAt(float position) { StartTransition(position, 0.0f, Easing::Linear); }

    void UiAnalogueMultiPageController::SnapAtSpeed(float to)
    {
        const float distance = std::fabs(to - GetPosition());
        StartTransition(to, distance > 0.0f ? distance / m_MoveSpeed : 0.0f, Easing::Smooth);
    }

    float UiAnalogueMultiPageController::GetPageOffset(float first, float last) const
    {
        const float c = GetCurrentPage();
        // PageToPos never falls as the page rises, so first > c gives an offset of at least 0, and
        // c > last gives one of at most 0.
        if (first > c)
            return PageToPos(first) - GetPosition();
        if (c > last)
            return PageToPos(last) - GetPosition();
        return 0.0f;
    }

    void UiAnalogueMultiPageController::SetPageImmediate(float page) { SetAt(PageToPos(page)); }

    void UiAnalogueMultiPageController::SetTargetPage(float page)
    {
        // Unlike SetPageImmediate, the target here is clamped to the listed positions and reached
        // at moveSpeed with smooth easing.
        SnapAtSpeed(std::min(std::max(PageToPos(page), FirstPos()), LastPos()));
    }

    void UiAnalogueMultiPageController::AddPageListener(PageListener listener, int order, bool once)
    {
        m_PageListeners.Add(std::move(listener), order, once, 1);
    }

    void UiAnalogueMultiPageController::Update(const ZUtil::TimeStep& step)
    {
        LevelLayoutEntity* layout = GetOwner();
        const CameraComponent* camera = layout->GetCamera();
        // Pausing, hiding or losing the camera cancels any drag. A running transition freezes,
        // because m_Elapsed is not advanced.
        if (layout->IsPaused() || !layout->IsVisible() || !camera)
        {
            m_Dragging = false;
            m_Moving = false;
            m_PressPosition = b2Vec2(0.0f, 0.0f);
            m_PressTime = 0.0f;
            return;
        }

        const float dt = step.GetDelta();
        const float s = camera->GetPixelScale();
        const BufferedPointerInput::PointerState* pointer = m_PointerInput ? m_PointerInput->GetPointer(0) : nullptr;
        if (pointer && s > 0.0f)
        {
            if (pointer->WasPressed())
            {
                const float worldY = layout->ScreenToWorld(pointer->GetPosition()).y;
                if (m_YMin <= worldY && worldY <= m_YMax)
                {
                    m_Dragging = true;
                    m_Moving = false;
                    m_PositionAtPress = GetPosition();
                    m_PressPosition = pointer->GetPosition();
                    m_PressTime = 0.0f;
                    // Freezes a running transition at the current position, so the drag starts
                    // from what is on screen.
                    SetAt(GetPosition());
                    m_VelocityCount = 0;
                }
            }
            else if (m_Dragging && pointer->IsDown())
            {
                m_PressTime += dt;
                const float v = -pointer->GetMovementX() * step.GetInverseDelta() / s;
                // Keeps only the last two samples. When both slots are full, the older slot takes
                // the newer value and the new sample goes last.
                if (m_VelocityCount == m_Velocities.size())
                    m_Velocities[0] = m_Velocities[1];
                else
                    ++m_VelocityCount;
                m_Velocities[m_VelocityCount - 1] = v;
                float d = (m_PressPosition.x - pointer->GetX()) / s;
                // The position does not move until the pointer has gone more than 15 world units.
                // Then the press point shifts 15 units toward the pointer, so movement starts from
                // 0. Example with s = 1: press at x 100 and pointer at 80 give d = 20, the press
                // point moves to 85, and d becomes 5.
                if (!m_Moving && std::fabs(d) > DragThreshold)
                {
                    m_PressPosition.x += pointer->GetX() > m_PressPosition.x ? DragThreshold * s : -DragThreshold * s;
                    m_Moving = true;
                    d = (m_PressPosition.x - pointer->GetX()) / s;
                }
                if (m_Moving)
                {
                    SetAt(m_PositionAtPress + d);
                    // Listeners hear the raw dragged position, before the edge resistance below
                    // compresses it.
                    m_PageListeners.Dispatch(GetPosition());
                }
            }
            else if (m_Dragging)
            {
                m_Dragging = false;
                float average = 0.0f;
                for (uint8_t i = 0; i < m_VelocityCount; ++i)
                    average += m_Velocities[i];
                if (m_VelocityCount > 0)
                    average /= static_cast<float>(m_VelocityCount);
                const float position = GetPosition();
                // A fling with deceleration 2500 from the mean velocity stops naturally at end
                // after time t. The target is the page nearest end, but never short of the first
                // page at least 1 unit past the release position on the side the drag moved it. t
                // is stretched by target distance over end distance. Example with positions {0,
                // 100, 400}, release at 250 after a rightward drag, mean -500: hi = 100, t = 0.2,
                // end = 200, target = 100, duration = 0.2 × 150/50 = 0.6. A slow release snaps at
                // moveSpeed instead.
                if (m_Moving && std::fabs(average) >= FlingSpeed)
                {
                    float lo = -std::numeric_limits<float>::max();
                    float hi = std::numeric_limits<float>::max();
                    if (pointer->GetX() > m_PressPosition.x)
                        hi = PrevPagePos(position - 1.0f);
                    else if (pointer->GetX() < m_PressPosition.x)
                        lo = NextPagePos(position + 1.0f);
                    const float a = average > 0.0f ? -FlingDeceleration : FlingDeceleration;
                    const float t = -average / a;
                    const float end = position + average * t + a * t * t * 0.5f;
                    const float target = std::min(std::max(SnapPos(end), lo), hi);
                    const float duration = end == position ? 0.0f : t * (target - position) / (end - position);
                    StartTransition(target, duration, Easing::Fling);
                }
                else
                    SnapAtSpeed(SnapPos(position));
            }
        }

        if (m_Dragging)
        {
            const float position = GetPosition();
            const float first = FirstPos();
            const float last = LastPos();
            // Edge resistance: a drag e units past an end shows 40 × ln(1 + 0.01e), so e = 100
            // shows about 27.7 units.
            if (position < first)
                SetAt(first - 40.0f * std::log(1.0f + 0.01f * (first - position)));
            else if (position > last)
                SetAt(last + 40.0f * std::log(1.0f + 0.01f * (position - last)));
        }
        else
        {
            // Transitions advance only while no drag is running. Listeners hear nothing while a
            // transition runs, then hear the final position every frame once it has finished.
            m_Elapsed += dt;
            if (m_Elapsed >= m_Duration)
                m_PageListeners.Dispatch(GetPosition());
        }
    }
}
