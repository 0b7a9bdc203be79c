/*
 * Slides side panels over a screen's edges, driven by one offset. Each frame, Update builds press
 * zones and actions for the offset the frame began at. It turns presses into taps, drags or slides
 * and advances the drag or the slide. It reports arrivals and departures to panel observers and to
 * the focus. It then shows, pauses and shifts the panels, this layout and the main layout to
 * match. Move, SlideTo and the hide animation change the offset from outside.
 */
#include "Framework/UI/Edge/UiEdgeScreenContainer.h"

#include "Framework/Behaviours/InputHelper.h"
#include "Framework/Components/CameraComponent.h"
#include "Framework/Runtime/LevelRuntime.h"
#include "Framework/Runtime/ProjectRuntime.h"
#include "Framework/UI/Edge/IUiEdgeScreenObserver.h"
#include "ZUtil/TimeStep.h"

#include <algorithm>
#include <cmath>

namespace App
{
    namespace
    {
        // Nearest whole offset, used for settling: 0.5 gives 1, -0.5 gives -1 and 0.49 gives 0.
        float RoundHalfAwayFromZero(float v) { return v >= 0.0f ? std::floor(v + 0.5f) : std::ceil(v - 0.5f); }

        template <class Call>
        void ForEachObserver(LevelLayoutEntity* panel, Call&& call)
        {
            if (!panel)
                return;
            for (ComponentBase* component : panel->GetComponents())
                if (auto* observer = dynamic_cast<IUiEdgeScreenObserver*>(component))
                    call(*observer);
        }
    }

    UiEdgeScreenContainer::UiEdgeScreenContainer(Runtime* runtime, LevelLayoutEntity* owner,
                                                 SharedBehaviourData* data)
        : BehaviourComponent(runtime, owner, data)
    {
        if (owner && owner->GetRuntime())
            owner->GetRuntime()->AddDeferredCall([this] { Activate(); }, GetIntProperty("activatePriority", 0));
    }

    void UiEdgeScreenContainer::Activate()
    {
        LevelRuntime* level = GetOwner()->GetRuntime();
        m_Input = level->GetComponent<InputHelper>();
        ProjectRuntime* project = level->GetProjectRuntime();
        m_PointerInput = project ? project->GetPointerInput() : nullptr;
        m_Left = GetLayerProperty<LevelLayoutEntity>("leftScreen");
        m_Right = GetLayerProperty<LevelLayoutEntity>("rightScreen");
        m_FocusFromLeft = GetInstanceProperty("focusFromLeft");
        m_FocusFromRight = GetInstanceProperty("focusFromRight");
        m_Dragging = false;
        m_Committed = false;
        m_DragStart = b2Vec2(0.0f, 0.0f);
        level->AddUpdateListener([this](const ZUtil::TimeStep& step) { Update(step); }, 0, false, 1);
    }

    void UiEdgeScreenContainer::Move(float direction)
    {
        // A side with no panel falls through to 0, so asking for that side closes any open panel.
        if (direction < 0.0f && m_Left)
            SlideTo(-1.0f);
        else if (direction > 0.0f && m_Right)
            SlideTo(1.0f);
        else
            SlideTo(0.0f);
    }

    void UiEdgeScreenContainer::SlideTo(float target)
    {
        m_SlideStart = m_Offset;
        m_SlideTarget = target;
        m_SlideElapsed = 0.0f;
        // Duration follows distance at SlideSpeed: 0 to -1 takes 0.2 s and 0.6 to 1 takes 0.08 s.
        // A target equal to the offset gives 0 and leaves the offset to SlideStep's settling.
        m_SlideDuration = std::fabs(target - m_Offset) / SlideSpeed;
    }

    void UiEdgeScreenContainer::Update(const ZUtil::TimeStep& step)
    {
        LevelLayoutEntity* layout = GetOwner();
        // A hidden screen is reset to closed at once, dropping any slide or drag and hiding both
        // panels, so it reappears closed.
        if (!layout->IsVisible())
        {
            m_Offset = 0.0f;
            m_SlideDuration = 0.0f;
            m_Dragging = false;
            if (m_Left)
                m_Left->SetVisible(false);
            if (m_Right)
                m_Right->SetVisible(false);
            return;
        }
        const CameraComponent* camera = layout->GetCamera();
        if (!camera)
            return;

        const float previous = m_Offset;
        m_PixelScale = camera->GetPixelScale();
        const BufferedPointerInput::PointerState* pointer =
            m_PointerInput ? m_PointerInput->GetPointer(0) : nullptr;
        BuildZones(previous);
        HandlePresses(pointer);
        if (m_Dragging)
            DragStep(step, pointer);
        // Checked again because DragStep may end the drag on release; the slide it sets then
        // starts in the same frame.
        if (!m_Dragging)
            SlideStep(step);
        if (m_Input)
            Notify(previous);
        ApplyOffset();
    }

    void UiEdgeScreenContainer::AddZone(const b2AABB& view, float minX, float maxX, const Range& range, bool tap,
                                        float target)
    {
        const LevelLayoutEntity* layout = GetOwner();
        // Zones span the view's full height. Their corners are mapped to screen space and
        // re-sorted, so pointer positions can be tested directly even if the mapping flips an
        // axis.
        const b2Vec2 a = layout->WorldToScreen(b2Vec2(minX, view.lowerBound.y));
        const b2Vec2 b = layout->WorldToScreen(b2Vec2(maxX, view.upperBound.y));
        Zone& zone = m_Zones[m_ZoneCount++];
        zone.min = b2Vec2(std::min(a.x, b.x), std::min(a.y, b.y));
        zone.max = b2Vec2(std::max(a.x, b.x), std::max(a.y, b.y));
        zone.range = range;
        zone.tap = tap;
        zone.target = target;
    }

    void UiEdgeScreenContainer::BuildZones(float previous)
    {
        m_ZoneCount = 0;
        m_ActionCount = 0;
        const b2AABB view = GetOwner()->GetViewRect();
        const auto addActions = [this] {
            m_Actions[m_ActionCount++] = {m_Input->GetCancel(), 0.0f};
            m_Actions[m_ActionCount++] = {m_Input->GetMenu(), 0.0f};
        };
        // These are exact comparisons. Zones and actions exist only while the offset rests on -1,
        // 0 or 1, which SlideStep reaches exactly, so presses during a slide or a partial drag do
        // nothing.
        if (previous == -1.0f && m_Left)
        {
            // edge is the open left panel's right border. Beyond a 16-unit band past it, a tap
            // closes the panel; from 32 units inside to 16 past it, a press grabs the panel for a
            // drag. Both widths scale with the panel.
            const float edge = view.lowerBound.x + m_Left->GetScaledWidth();
            const float s = m_Left->GetScale();
            const Range range{-10.0f, -1.0f, 0.0f, 0.0f};
            AddZone(view, edge + 16.0f * s, view.upperBound.x, range, true, 0.0f);
            // Cancel and menu close a panel only while one is fully open.
            if (m_Input)
                addActions();
            AddZone(view, edge - 32.0f * s, edge + 16.0f * s, range, false, 0.0f);
        }
        else if (previous == 0.0f)
        {
            // Only towards sides that have a panel: a drag to a missing side
            // would leave the screen paused with nothing to bring it back.
            const Range range{m_Left ? -10.0f : 0.0f, m_Left ? -1.0f : 0.0f, m_Right ? 1.0f : 0.0f,
                              m_Right ? 10.0f : 0.0f};
            // Closed: the whole view starts drags and nothing is a tap zone, so a press that never
            // passes the threshold changes nothing.
            AddZone(view, view.lowerBound.x, view.upperBound.x, range, false, 0.0f);
        }
        else if (previous == 1.0f && m_Right)
        {
            const float edge = view.upperBound.x - m_Right->GetScaledWidth();
            const float s = m_Right->GetScale();
            const Range range{0.0f, 0.0f, 1.0f, 10.0f};
            if (m_Input)
                addActions();
            AddZone(view, edge - 16.0f * s, edge + 32.0f * s, range, false, 0.0f);
            AddZone(view, view.lowerBound.x, edge - 16.0f * s, range, true, 0.0f);
        }
    }

    void UiEdgeScreenContainer::HandlePresses(const BufferedPointerInput::PointerState* pointer)
    {
        if (pointer && pointer->WasPressed())
        {
            const b2Vec2 at = pointer->GetPosition();
            for (uint32_t i = 0; i < m_ZoneCount; ++i)
            {
                const Zone& zone = m_Zones[i];
                if (at.x < zone.min.x || at.x > zone.max.x || at.y < zone.min.y || at.y > zone.max.y)
                    continue;
                if (zone.tap)
                    SlideTo(zone.target);
                else
                {
                    // The range is copied because zones are rebuilt every frame; the drag keeps
                    // the range it began with.
                    m_OffsetAtDragStart = m_Offset;
                    m_Dragging = true;
                    m_Committed = false;
                    m_DragStart = at;
                    m_DragTime = 0.0f;
                    m_DragRange = zone.range;
                }
            }
        }
        for (uint32_t i = 0; i < m_ActionCount; ++i)
            if (m_Actions[i].action && m_Actions[i].action->WasPressed())
                SlideTo(m_Actions[i].target);
    }

    float UiEdgeScreenContainer::PanelWidthFor(float side) const
    {
        // A missing side borrows the other panel's width (its range keeps
        // the offset off that side anyway).
        const LevelLayoutEntity* panel = side < 0.0f ? (m_Left ? m_Left : m_Right) : (m_Right ? m_Right : m_Left);
        return panel ? panel->GetScaledWidth() : 0.0f;
    }

    void UiEdgeScreenContainer::DragStep(const ZUtil::TimeStep& step, const BufferedPointerInput::PointerState* pointer)
    {
        const float p = m_PixelScale;
        if (pointer && pointer->IsDown())
        {
            m_DragTime += step.GetDelta();
            // A zero, negative or NaN scale skips this frame's movement but still counts its time.
            if (!(p > 0.0f))
                return;
            // d grows as the pointer moves left of the start, so dragging left raises the offset
            // towards the right panel.
            float d = (m_DragStart.x - pointer->GetX()) / p;
            if (!m_Committed)
            {
                if (std::fabs(d) <= DragThreshold)
                    return;
                // Moving the start by the threshold keeps the offset from jumping. For example,
                // start 100 and pointer 120 at scale 1 give a start of 115 and d of -5.
                m_DragStart.x += pointer->GetX() > m_DragStart.x ? DragThreshold * p : -DragThreshold * p;
                m_Committed = true;
                d = (m_DragStart.x - pointer->GetX()) / p;
            }
            // The panel that is open, or when none is the one the drag
            // opens: the screen moves by that panel's width per unit of
            // offset, so the offset follows the finger only in its units.
            const float w = PanelWidthFor(m_OffsetAtDragStart != 0.0f ? m_OffsetAtDragStart : d);
            if (!(w > 0.0f))
                return;
            // With width 300, a drag starting at 0 with d 150 gives 0.5.
            float offset = m_OffsetAtDragStart + d / w;
            offset = std::min(std::max(offset, m_DragRange[0]), m_DragRange[3]);
            const float softMin = m_DragRange[1];
            const float softMax = m_DragRange[2];
            // Past a soft limit the overshoot is compressed logarithmically and stays continuous
            // at the limit. A raw 2 beyond soft maximum 1 gives 1 + 0.4 ln 2 ≈ 1.28, and the hard
            // limit 10 caps it near 1.92.
            if (offset < softMin)
                offset = softMin - 0.4f * std::log(softMin + 1.0f - offset);
            else if (offset > softMax)
                offset = softMax + 0.4f * std::log(offset + 1.0f - softMax);
            m_Offset = offset;
            return;
        }

        m_Dragging = false;
        if (!m_Committed)
            return;
        const float s = m_OffsetAtDragStart;
        const float c = m_Offset;
        const float softMin = m_DragRange[1];
        const float softMax = m_DragRange[2];
        // Half a unit or more moves one step in the drag's direction, held to the soft limits.
        // From 0, a release at -0.6 slides to -1; with no panel that way, the soft limit keeps 0.
        if (c <= s - 0.5f)
            SlideTo(std::max(s - 1.0f, softMin));
        else if (c >= s + 0.5f)
            SlideTo(std::min(s + 1.0f, softMax));
        else if (!pointer)
            return;
        else if (m_DragTime <= FlickTime)
        {
            // Within FlickTime a short drag still counts: ending right of the start lowers the
            // offset, and ending left raises it.
            if (pointer->GetX() > m_DragStart.x)
                SlideTo(std::max(s - 1.0f, softMin));
            else if (pointer->GetX() < m_DragStart.x)
                SlideTo(std::min(s + 1.0f, softMax));
        }
        else
        {
            // A slow drag goes on the way the pointer's last step went, as a
            // flick does: a step right lowers the offset, a step left raises
            // it, each only on the side the drag already went to.
            const float lastStep = pointer->GetMovementX();
            // Example: closing the right panel from 1, a release at 0.7 after a 3-pixel step right
            // slides to max(-0.3, 0) = 0. Smaller steps leave the offset to settling.
            if (s > c && lastStep > 1.0f)
                SlideTo(std::max(c - 1.0f, softMin));
            else if (c > s && lastStep < -1.0f)
                SlideTo(std::min(c + 1.0f, softMax));
        }
    }

    void UiEdgeScreenContainer::SlideStep(const ZUtil::TimeStep& step)
    {
        const float dt = step.GetDelta();
        // At t = 1 the blend yields the target exactly, which the exact comparisons in BuildZones
        // and Notify need. A slide from 0 to -1 over 0.2 s gives -0.5 after 0.1 s.
        if (m_SlideDuration > m_SlideElapsed)
        {
            m_SlideElapsed += dt;
            float t = m_SlideElapsed / m_SlideDuration;
            t = std::min(std::max(t, 0.0f), 1.0f);
            m_Offset = (1.0f - t) * m_SlideStart + t * m_SlideTarget;
            return;
        }
        // With no slide, the offset creeps to the nearest whole value and stops exactly on it: 0.3
        // at 60 frames a second loses about 0.083 a frame.
        const float r = RoundHalfAwayFromZero(m_Offset);
        const float most = SlideSpeed * dt;
        if (m_Offset < r)
            m_Offset = std::min(m_Offset + most, r);
        else if (m_Offset > r)
            m_Offset = std::max(m_Offset - most, r);
    }

    void UiEdgeScreenContainer::Notify(float previous)
    {
        // Comparing with the frame's starting offset reports each arrival or departure once. A
        // panel's observers hear DidShow on reaching its side and WillHide on leaving it.
        const float c = m_Offset;
        const std::pair<LevelLayoutEntity*, float> sides[] = {{m_Left, -1.0f}, {m_Right, 1.0f}};
        for (const auto& side : sides)
        {
            if (!side.first)
                continue;
            if (c == side.second && previous != side.second)
                ForEachObserver(side.first, [](IUiEdgeScreenObserver& o) { o.OnEdgeScreenDidShow(); });
            else if (previous == side.second && c != side.second)
                ForEachObserver(side.first, [](IUiEdgeScreenObserver& o) { o.OnEdgeScreenWillHide(); });
        }
        // Closing hands the focus to the object set for the side it closed from; opening clears
        // focus in this layout.
        if (c == 0.0f && previous != 0.0f)
            m_Input->SetFocus(previous < 0.0f ? m_FocusFromLeft : m_FocusFromRight);
        else if (previous == 0.0f && c != 0.0f)
            m_Input->ClearFocusInLayout(GetOwner());
    }

    void UiEdgeScreenContainer::ApplyOffset()
    {
        // The screen runs only when fully closed; a panel shows and runs whenever the offset is on
        // its side, even partly.
        GetOwner()->SetPaused(m_Offset != 0.0f);
        if (m_Left)
        {
            m_Left->SetVisible(m_Offset < 0.0f);
            m_Left->SetPaused(m_Offset >= 0.0f);
        }
        if (m_Right)
        {
            m_Right->SetVisible(m_Offset > 0.0f);
            m_Right->SetPaused(m_Offset <= 0.0f);
        }
        if (m_Offset < 0.0f)
            PlaceScreens(m_Left, -1.0f, -m_Offset);
        else if (m_Offset > 0.0f)
            PlaceScreens(m_Right, 1.0f, m_Offset);
        else
            PlaceScreens(nullptr, 0.0f, 0.0f);
    }

    void UiEdgeScreenContainer::PlaceScreens(LevelLayoutEntity* panel, float direction, float amount)
    {
        LevelLayoutEntity* main = GetOwner()->GetRuntime()->GetMainLayout();
        b2Vec2 pushed(0.0f, 0.0f);
        if (panel)
        {
            const float w = panel->GetScaledSize().x;
            // amount is how far open, and goes above 1 on overshoot. For a left panel of width 300
            // at offset -0.5, the panel sits at -150 and the screens shift to +150.
            panel->SetOffset(b2Vec2(direction * w * (1.0f - amount), 0.0f));
            pushed.x = -direction * w * amount;
        }
        if (main)
            main->SetOffset(pushed);
        GetOwner()->SetOffset(pushed);
    }

    void UiEdgeScreenContainer::BeginHide()
    {
        // The hide animation shrinks the offset from its saved value to 0 as progress runs from 0
        // to 1, so -1 at 0.25 gives -0.75. Drag and slide stop so they do not fight it.
        m_SavedOffset = m_Offset;
        m_Dragging = false;
        m_SlideDuration = 0.0f;
    }

    void UiEdgeScreenContainer::UpdateHide(float& progress) { m_Offset = (1.0f - progress) * m_SavedOffset; }

    void UiEdgeScreenContainer::EndHide() { m_Offset = 0.0f; }
}
