/*
 * Scrolls a layer along y (or x with "horizontal") inside a window read from the "screen…"
 * properties, clipping the content to it. m_Offset is the logical scroll, 0 at the start and
 * m_MaxScroll at the end, and it may run past either end. GetDisplayedOffset turns it into a
 * rounded, elastically limited value, which ApplyOffset writes to the layer offset and scissor
 * rect. Each Update resets when the layer is hidden, freezes when it is paused or screens are
 * changing, and otherwise follows or starts a drag. Without a drag it runs an animation, the
 * direction actions, friction and the spring back from the ends. A resize re-reads the window.
 */
#include "Framework/UI/Scroll/UiVerticalScrollLayer.h"

#include "Framework/Behaviours/InputAction.h"
#include "Framework/Behaviours/InputHelper.h"
#include "Framework/Components/CameraComponent.h"
#include "Framework/Entities/AlmostEqual.h"
#include "Framework/Entities/LevelLayerEntity.h"
#include "Framework/Input/BufferedPointerInput.h"
#include "Framework/Input/BufferedTouchpadInput.h"
#include "Framework/Runtime/LevelRuntime.h"
#include "Framework/UI/UiScreenManager.h"
#include "ZLog/Log.h"
#include "ZRenderer/FlatBuffer.h"
#include "ZRenderer/FlatVertexBuffer.h"
#include "ZRenderer/IDrawCall.h"
#include "ZRenderer/IStandardMaterial.h"
#include "ZRenderer/RenderNode.h"
#include "ZUtil/SmoothStep.h"
#include "ZUtil/TimeStep.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <utility>

namespace App
{
    namespace
    {
        // A pointer drag moves nothing until it has gone this many world
        // units' worth of pixels; a touchpad drag this far on the pad.
        constexpr float PointerThresholdUnits = 5.0f;
        // Measured in the touchpad's own position units.
        constexpr float TouchThreshold = 0.05f;
        // Per second, on the per-update velocity.
        constexpr float Friction = 50.0f;
        // Ten times the usual friction, so a fling that overshoots an end soon dies.
        constexpr float FrictionPastEnds = 500.0f;
        // Fraction of the overshoot recovered per second.
        constexpr float SpringRate = 10.0f;
        // Units per second while a direction action is held.
        constexpr float ActionSpeed = 300.0f;
        constexpr float BarFadeIn = UiVerticalScrollLayer::BarFadeInSeconds;
        constexpr float BarShown = UiVerticalScrollLayer::BarShownSeconds;
        constexpr float BarFadeOut = UiVerticalScrollLayer::BarFadeOutSeconds;
        // Peak alpha of the scroll bar.
        constexpr float BarAlpha = 0.5f;

        // Edges count as inside.
        bool Inside(const b2AABB& rect, const b2Vec2& point)
        {
            return rect.lowerBound.x <= point.x && point.x <= rect.upperBound.x && rect.lowerBound.y <= point.y &&
                   point.y <= rect.upperBound.y;
        }
    }

    UiVerticalScrollLayer::UiVerticalScrollLayer(Runtime* runtime, LevelLayerEntity* owner, SharedBehaviourData* data)
        : BehaviourComponent(runtime, owner, data)
    {
        // With no owner or no runtime, Activate never runs.
        if (owner && owner->GetRuntime())
            owner->GetRuntime()->AddDeferredCall([this] { Activate(); }, GetIntProperty("activatePriority", 0));
    }

    UiVerticalScrollLayer::~UiVerticalScrollLayer() = default;

    // All four edges default to 0, which makes a window of no length: no drag can start, and the
    // offset is only clamped.
    void UiVerticalScrollLayer::ReadWindow()
    {
        m_ScreenXMin = GetFloatProperty("screenXMin", 0.0f);
        m_ScreenXMax = GetFloatProperty("screenXMax", 0.0f);
        m_ScreenYMin = GetFloatProperty("screenYMin", 0.0f);
        m_ScreenYMax = GetFloatProperty("screenYMax", 0.0f);
        // A window given upside down is read the right way round: the two
        // edges still bound it, where the reversed one would have a negative
        // length and a far edge at the wrong end (with edges near the float
        // range's ends, an infinite one).
        OrderEdges("screenXMin", "screenXMax", m_ScreenXMin, m_ScreenXMax);
        OrderEdges("screenYMin", "screenYMax", m_ScreenYMin, m_ScreenYMax);
        // Only what the layer shows can be a window; x is left as given.
        const b2AABB view = GetOwner()->GetViewRect();
        // With a view y from 0 to 600, a "screenYMax" of 800 becomes 600. A window wholly outside
        // the view ends with its minimum above its maximum, a negative extent that StartDrag and
        // GetDisplayedOffset treat as no length.
        m_ScreenYMin = std::max(m_ScreenYMin, view.lowerBound.y);
        m_ScreenYMax = std::min(m_ScreenYMax, view.upperBound.y);
    }

    // The !(min > max) test also returns for a NaN edge, and equal edges stay as they are. One
    // flag covers both axes, so at most one warning appears per behaviour.
    void UiVerticalScrollLayer::OrderEdges(const char* minKey, const char* maxKey, float& min, float& max)
    {
        if (!(min > max))
            return;
        std::swap(min, max);
        // The window is read again on every change of screen size: told once.
        if (m_WarnedEdges)
            return;
        m_WarnedEdges = true;
        std::ostringstream message;
        // After the swap, max holds the value given for minKey, so the message quotes the values
        // as given.
        message << "The " << GetProperties()->DescribeOwner() << " gives \"" << minKey << "\" " << max << " above \""
                << maxKey << "\" " << min << "; the window is read with the two swapped.";
        ZLog::Log::GetInstance()->Write(ZLog::LOG_WARNING, "", message.str());
    }

    void UiVerticalScrollLayer::Activate()
    {
        LevelLayerEntity* layer = GetOwner();
        LevelRuntime* level = layer->GetRuntime();
        m_InputHelper = level->GetComponent<InputHelper>();
        m_ScreenManager = level->GetComponent<UiScreenManager>();

        m_BoundsMin = GetFloatProperty("boundsMin", 0.0f);
        m_BoundsMax = GetFloatProperty("boundsMax", 0.0f);
        m_Horizontal = GetBoolProperty("horizontal", false);
        m_ResetOnPause = GetBoolProperty("resetOnPause", true);
        m_ShowScrollBar = GetBoolProperty("showScrollBar", true);
        m_ScrollBarPosition = GetFloatProperty("scrollBarPosition", m_Horizontal ? 0.0f : 1.0f);
        m_BarColour = GetProperties()->GetColour("scrollBarColour", ZUtil::Colour<unsigned char>(0, 0, 0, 255));
        m_BarBorderColour =
            GetProperties()->GetColour("scrollBarBorderColour", ZUtil::Colour<unsigned char>(255, 255, 255, 255));
        m_ScrollFromInput = GetBoolProperty("scrollFromInput", false);
        // The window must be read before UpdateMaxScroll, which measures against it.
        ReadWindow();

        UpdateMaxScroll();
        StopDrag();
        // A slot of -1 means no pointer or touch is being followed.
        m_PointerSlot = -1;
        m_TouchSlot = -1;
        m_DragStart.SetZero();
        m_DragLast.SetZero();
        m_Offset = 0.0f;
        m_Velocity = 0.0f;
        m_Animating = false;
        m_AnimationElapsed = m_AnimationDuration = m_AnimationFrom = m_AnimationTo = 0.0f;
        m_BarTimer = 0.0f;
        // Places the content at the start before the first update runs.
        ApplyOffset(0.0f);

        level->AddUpdateListener([this](const ZUtil::TimeStep& step) { Update(step); },
                                 GetIntProperty("updatePriority", -1), false,
                                 GetProperties()->GetUInt32("updateMask", 1));
        level->AddScreenResizeListener([this](const b2Vec2&) { OnScreenResized(); }, 0);
        CreateBarDrawing();
    }

    float UiVerticalScrollLayer::GetViewExtent() const
    {
        // Only the scrolled axis counts.
        return m_Horizontal ? m_ScreenXMax - m_ScreenXMin : m_ScreenYMax - m_ScreenYMin;
    }

    // With bounds 0 to 1000, a window 400 long and an effective scale of 2, the maximum scroll is
    // 2 * 600 = 1200; content no longer than the window gives 0.
    void UiVerticalScrollLayer::UpdateMaxScroll()
    {
        const float length = m_BoundsMax - m_BoundsMin;
        const float extent = GetViewExtent();
        m_MaxScroll = length > extent ? GetOwner()->GetEffectiveScale() * (length - extent) : 0.0f;
    }

    void UiVerticalScrollLayer::SetBoundsMin(float value)
    {
        // Near-equal bounds skip the recomputation. A change is displayed only at the next
        // Update's ApplyOffset.
        if (AlmostEqual(value, m_BoundsMin))
            return;
        m_BoundsMin = value;
        UpdateMaxScroll();
    }

    void UiVerticalScrollLayer::SetBoundsMax(float value)
    {
        if (AlmostEqual(value, m_BoundsMax))
            return;
        m_BoundsMax = value;
        UpdateMaxScroll();
    }

    // Moves the window back by the layer offset, unscaled, giving the window in content
    // coordinates. With window y 100 to 500, offset y 300 and scale 1, the result is -200 to 200.
    // A zero scale drops the offset.
    b2AABB UiVerticalScrollLayer::GetVisibleRect() const
    {
        const LevelLayerEntity* layer = GetOwner();
        const float scale = layer->GetEffectiveScale();
        const float s = scale != 0.0f ? 1.0f / scale : 0.0f;
        const b2Vec2 offset = layer->GetOffset();
        b2AABB rect;
        rect.lowerBound.Set(m_ScreenXMin - offset.x * s, m_ScreenYMin - offset.y * s);
        rect.upperBound.Set(m_ScreenXMax - offset.x * s, m_ScreenYMax - offset.y * s);
        return rect;
    }

    // With an extent of 400 and an offset of -200, the result is -(1 - e^-1) * 200 ≈ -126. However
    // far the pull, it never passes -200, half the window. Within 0 to max the offset shows
    // unchanged, only rounded.
    float UiVerticalScrollLayer::GetDisplayedOffset() const
    {
        const float extent = GetViewExtent();
        const float o = m_Offset;
        // A window of no length has no elastic ends to stretch into, nor has
        // one longer than a float measures (half of it is infinite, and the
        // stretch below would be 0 times infinity).
        if (!(extent > 0.0f) || std::isinf(extent))
            return std::round(std::clamp(o, 0.0f, std::max(m_MaxScroll, 0.0f)));
        float d = o;
        // Each end gives at most half a window, however far it is pulled.
        if (o < 0.0f)
            d = -(1.0f - std::exp(-2.0f * -o / extent)) * extent * 0.5f;
        else if (o > m_MaxScroll)
            d = m_MaxScroll + (1.0f - std::exp(-2.0f * (o - m_MaxScroll) / extent)) * extent * 0.5f;
        return std::round(d);
    }

    void UiVerticalScrollLayer::ApplyOffset(float displayed)
    {
        LevelLayerEntity* layer = GetOwner();
        const float scale = layer->GetEffectiveScale();
        if (m_Horizontal)
            layer->SetOffsetX(scale * (m_ScreenXMin - m_BoundsMin) - displayed);
        else
            layer->SetOffsetY(scale * (m_ScreenYMax - m_BoundsMax) + displayed);
        // Set after the offset, because GetVisibleRect reads the offset just written.
        layer->SetScissorRect(GetVisibleRect());
    }

    // The timer runs from -BarFadeIn (invisible) through 0 and BarShown (fully shown) into the
    // fade-out. Any timer up to BarShown, fading in included, becomes 0. Halfway through the
    // fade-out (x 0.5), the timer becomes -0.5 * BarFadeIn, which GetBarAlpha maps to the same
    // half of BarAlpha.
    void UiVerticalScrollLayer::RevealScrollBar()
    {
        const float x = (m_BarTimer - BarShown) * (1.0f / BarFadeOut);
        if (x <= 0.0f)
            m_BarTimer = 0.0f;
        else if (x >= 1.0f)
            m_BarTimer = -BarFadeIn;
        else
            // Fades in from the alpha the fade-out had reached.
            m_BarTimer = -BarFadeIn * x;
    }

    // The alpha is piecewise linear: it rises over the fade-in, holds for BarShown, then falls to
    // 0 over BarFadeOut.
    float UiVerticalScrollLayer::GetBarAlpha() const
    {
        if (m_BarTimer < 0.0f)
            return BarAlpha * std::max(0.0f, (m_BarTimer + BarFadeIn) / BarFadeIn);
        if (m_BarTimer <= BarShown)
            return BarAlpha;
        if (m_BarTimer < BarShown + BarFadeOut)
            return BarAlpha * (BarShown + BarFadeOut - m_BarTimer) / BarFadeOut;
        return 0.0f;
    }

    // The slots and velocity stay, so a released drag carries on with its last step's velocity in
    // MoveFreely.
    void UiVerticalScrollLayer::StopDrag()
    {
        m_Dragging = false;
        m_ThresholdPending = false;
    }

    // The point's position between the window-centred ends a and b becomes a share of the maximum
    // scroll. Vertically, with bounds 0 to 1000 and a visible height of 400, a is 800 and b is
    // 200, and y 500 gives t 0.5, half of m_MaxScroll. A point at 800 or above gives 0.
    void UiVerticalScrollLayer::ScrollTo(const b2Vec2& point, float duration)
    {
        const b2AABB r = GetVisibleRect();
        float target = 0.0f;
        float half, a, b, p;
        if (m_Horizontal)
        {
            half = (r.upperBound.x - r.lowerBound.x) * 0.5f;
            a = m_BoundsMin + half;
            b = m_BoundsMax - half;
            p = point.x;
        }
        else
        {
            half = (r.upperBound.y - r.lowerBound.y) * 0.5f;
            a = m_BoundsMax - half;
            b = m_BoundsMin + half;
            p = point.y;
        }
        // Content no longer than the window has nowhere to scroll to; the
        // division below would be by zero for equal lengths.
        if (m_BoundsMax - m_BoundsMin - 2.0f * half > 0.0f)
        {
            const float t = (p - a) / (b - a);
            target = t <= 0.0f ? 0.0f : t >= 1.0f ? m_MaxScroll : t * m_MaxScroll;
        }
        // An immediate scroll only sets the logical offset; the next Update displays it.
        if (duration <= 0.0f)
        {
            m_Offset = target;
            return;
        }
        m_Animating = true;
        m_AnimationElapsed = 0.0f;
        m_AnimationDuration = duration;
        // The animation starts from the logical offset, including any stretch past an end.
        m_AnimationFrom = m_Offset;
        m_AnimationTo = target;
        RevealScrollBar();
    }

    void UiVerticalScrollLayer::OnScreenResized()
    {
        LevelLayerEntity* layer = GetOwner();
        // The axis offset is cleared before the window is re-read; ApplyOffset then sets it again
        // from the kept logical offset. An offset beyond the new maximum springs back in later
        // updates.
        if (m_Horizontal)
            layer->SetOffsetX(0.0f);
        else
            layer->SetOffsetY(0.0f);
        ReadWindow();
        UpdateMaxScroll();
        ApplyOffset(GetDisplayedOffset());
    }

    void UiVerticalScrollLayer::Update(const ZUtil::TimeStep& step)
    {
        const float dt = step.GetDelta();
        LevelLayerEntity* layer = GetOwner();
        // A hidden layer, or one with no camera, returns fully to the start, and the content is
        // placed there at once.
        if (!layer->IsEffectivelyVisible() || !layer->GetCamera())
        {
            StopDrag();
            m_Offset = m_Velocity = m_BarTimer = 0.0f;
            m_Animating = false;
            ApplyOffset(0.0f);
            return;
        }
        // No ApplyOffset here: while paused or during a screen change, the content stays where it
        // was drawn. A logical offset reset by "resetOnPause" is displayed at the next active
        // update.
        if (layer->IsEffectivelyPaused() || (m_ScreenManager && !m_ScreenManager->IsIdle()))
        {
            StopDrag();
            if (m_ResetOnPause)
                m_Offset = 0.0f;
            m_Velocity = 0.0f;
            m_Animating = false;
            m_BarTimer = 0.0f;
            return;
        }
        // The bar timer advances only while scrolling is live.
        m_BarTimer += dt;

        bool stillDragging;
        // A live drag cancels any ScrollTo animation in each update.
        if (m_Dragging)
        {
            m_Animating = false;
            stillDragging = FollowDrag();
        }
        else
            // A drag that starts moves nothing in its first update.
            stillDragging = StartDrag();
        // Also runs in the update in which a drag ends, so the release step's velocity starts the
        // fling at once.
        if (!stillDragging)
            MoveFreely(dt);
        ApplyOffset(GetDisplayedOffset());
    }

    // Follows whichever slot StartDrag recorded. Update has already made sure the camera exists.
    // When the followed pointer or touch is no longer down, the drag stops and false hands the
    // update to MoveFreely.
    bool UiVerticalScrollLayer::FollowDrag()
    {
        LevelLayerEntity* layer = GetOwner();
        const LevelRuntime* level = layer->GetRuntime();
        b2Vec2 position;
        float threshold;
        b2Vec2 factor;
        BufferedPointerInput* pointers = level->GetPointerInput();
        BufferedTouchpadInput* touches = level->GetTouchpadInput();
        const BufferedPointerInput::PointerState* pointer =
            m_PointerSlot >= 0 && pointers ? pointers->GetPointer(m_PointerSlot) : nullptr;
        const BufferedTouchpadInput::TouchState* touch =
            m_TouchSlot >= 0 && touches ? touches->GetTouch(m_TouchSlot) : nullptr;
        if (pointer && pointer->IsDown())
        {
            const CameraComponent* camera = layer->GetCamera();
            position = pointer->GetPosition();
            // The threshold is in pixels: 5 units times the pixel scale. The factor turns pixels
            // back into units.
            threshold = PointerThresholdUnits * camera->GetPixelScale();
            factor.Set(camera->GetInversePixelScale(), camera->GetInversePixelScale());
        }
        else if (touch && touch->IsDown())
        {
            const b2AABB visible = GetVisibleRect();
            position = touch->GetPosition();
            threshold = TouchThreshold;
            // A touch move of 0.1 scrolls by 0.1 times half the window's size on that axis.
            factor.Set((visible.upperBound.x - visible.lowerBound.x) * 0.5f,
                       (visible.upperBound.y - visible.lowerBound.y) * 0.5f);
        }
        else
        {
            StopDrag();
            return false;
        }

        // With a threshold of 10 and a press at y 100, movement to 115 first sets last to 110, so
        // this step's velocity comes from 5 rather than 15.
        if (m_ThresholdPending)
        {
            float& last = m_Horizontal ? m_DragLast.x : m_DragLast.y;
            const float start = m_Horizontal ? m_DragStart.x : m_DragStart.y;
            const float now = m_Horizontal ? position.x : position.y;
            if (now > start - threshold && now < start + threshold)
                return true;
            // The first threshold's length of movement is swallowed.
            last += now > last ? threshold : -threshold;
            m_ThresholdPending = false;
        }
        // Positions are y up: the content follows the pointer.
        m_Velocity = m_Horizontal ? (m_DragLast.x - position.x) * factor.x : (position.y - m_DragLast.y) * factor.y;
        m_Offset += m_Velocity;
        m_DragLast = position;
        return true;
    }

    // Only a press made in this update starts a drag; a pointer already held when scrolling
    // becomes live never does. When a pointer and a touch are both pressed in the same update, the
    // touch, found second, is the one followed.
    bool UiVerticalScrollLayer::StartDrag()
    {
        // A window of no length cannot be pressed into.
        if (!(GetViewExtent() > 0.0f))
            return false;
        LevelLayerEntity* layer = GetOwner();
        const LevelRuntime* level = layer->GetRuntime();
        bool started = false;
        if (BufferedPointerInput* pointers = level->GetPointerInput())
        {
            const b2AABB visible = GetVisibleRect();
            const int count = pointers->GetPointerCount();
            for (int i = 0; i < count; ++i)
            {
                const BufferedPointerInput::PointerState* pointer = pointers->GetPointer(i);
                // The press position is converted to world coordinates to compare with the window
                // in content coordinates; touch presses count from anywhere.
                if (!pointer->WasPressed() || !Inside(visible, layer->ScreenToWorld(pointer->GetPosition())))
                    continue;
                m_PointerSlot = i;
                m_TouchSlot = -1;
                m_DragStart = m_DragLast = pointer->GetPosition();
                started = true;
                break;
            }
        }
        if (m_ScrollFromInput)
            if (BufferedTouchpadInput* touches = level->GetTouchpadInput())
            {
                const int count = touches->GetTouchCount();
                for (int i = 0; i < count; ++i)
                {
                    const BufferedTouchpadInput::TouchState* touch = touches->GetTouch(i);
                    if (!touch->WasPressed())
                        continue;
                    m_PointerSlot = -1;
                    m_TouchSlot = i;
                    m_DragStart = m_DragLast = touch->GetPosition();
                    started = true;
                    break;
                }
            }
        if (!started)
            return false;
        m_Dragging = true;
        m_ThresholdPending = true;
        m_Animating = false;
        RevealScrollBar();
        return true;
    }

    // The steps run in order: animation, direction actions, friction, then the spring. Each step
    // acts on the result of the one before.
    void UiVerticalScrollLayer::MoveFreely(float dt)
    {
        if (m_Animating)
        {
            m_AnimationElapsed += dt;
            // ScrollTo starts an animation only with a duration above 0, so this division is never
            // by zero.
            const float t = m_AnimationElapsed / m_AnimationDuration;
            if (t <= 0.0f)
                m_Offset = m_AnimationFrom;
            else if (t >= 1.0f)
                m_Offset = m_AnimationTo;
            else
            {
                const float s = ZUtil::SmoothStep(t);
                m_Offset = (1.0f - s) * m_AnimationFrom + s * m_AnimationTo;
            }
            if (m_AnimationElapsed >= m_AnimationDuration)
                m_Animating = false;
        }

        if (m_InputHelper && m_ScrollFromInput)
        {
            const InputAction* back = m_Horizontal ? m_InputHelper->GetLeft() : m_InputHelper->GetUp();
            const InputAction* forward = m_Horizontal ? m_InputHelper->GetRight() : m_InputHelper->GetDown();
            const float maximum = std::max(m_MaxScroll, 0.0f);
            if (back && back->IsDown())
            {
                // At 300 units per second and dt 1/60, each update moves 5 units. The clamp also
                // cancels any stretch past an end.
                m_Offset = std::clamp(m_Offset - ActionSpeed * dt, 0.0f, maximum);
                RevealScrollBar();
            }
            if (forward && forward->IsDown())
            {
                m_Offset = std::clamp(m_Offset + ActionSpeed * dt, 0.0f, maximum);
                RevealScrollBar();
            }
        }

        // At dt 1/60, a velocity of 10 per update loses about 0.83 per update and stops after 12
        // updates; past the ends it loses about 8.3 per update.
        const float friction = (m_Offset < 0.0f || m_Offset > m_MaxScroll) ? FrictionPastEnds : Friction;
        if (m_Velocity < 0.0f)
            m_Velocity = std::min(m_Velocity + friction * dt, 0.0f);
        else if (m_Velocity > 0.0f)
            m_Velocity = std::max(m_Velocity - friction * dt, 0.0f);
        m_Offset += m_Velocity;

        // An overshoot of -100 at dt 1/60 recovers 16.7 to reach -83.3. The min and max stop the
        // spring at the end even when a large dt would carry it past.
        if (m_Offset < 0.0f)
            m_Offset = std::min(m_Offset + SpringRate * dt * (0.0f - m_Offset), 0.0f);
        else if (m_Offset > m_MaxScroll)
            m_Offset = std::max(m_Offset - SpringRate * dt * (m_Offset - m_MaxScroll), m_MaxScroll);
    }
}
