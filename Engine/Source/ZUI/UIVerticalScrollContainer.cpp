#include "ZUI/UIVerticalScrollContainer.h"

#include "ZRenderer/IRenderer.h"
#include "ZUI/ChildDelivery.h"
#include "ZUI/StandardUIElement.h"
#include "ZUtil/TimeStep.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace ZUI
{
    namespace
    {
        // Deceleration of the content after a drag, in units per update per
        // second: gentle inside the range, hard while overscrolled.
        constexpr float Friction = 50.0f;
        constexpr float OverscrollFriction = 500.0f;
        // How fast an overscrolled offset returns (fraction of the distance per second).
        constexpr float Spring = 10.0f;
        // A wheel glide covers its distance at this many times the distance per second.
        constexpr float GlideRate = 5.0f;
    }

    void UIVerticalScrollContainer::MeasureContent(float& width, float& height) const
    {
        width = 0.0f;
        height = 0.0f;
        int count = 0;
        for (const std::shared_ptr<StandardUIElement>& child : m_Children)
        {
            if (!child)
                continue;
            float w = 0.0f, h = 0.0f;
            child->GetDesiredSize(w, h);
            width = std::max(width, w);
            height += h;
            ++count;
        }
        if (count > 1)
            height += static_cast<float>(count - 1) * m_Spacing;
    }

    void UIVerticalScrollContainer::GetDesiredSize(float& width, float& height) const
    {
        MeasureContent(width, height);
        height = std::min(height, m_MaxHeight);
    }

    bool UIVerticalScrollContainer::HitTest(float x, float y) const
    {
        return m_X < x && x < m_X + m_Width && m_Y < y && y < m_Y + m_Height;
    }

    void UIVerticalScrollContainer::OnPointerDown(float x, float y, bool& handled)
    {
        if (!HitTest(x, y))
            return;
        ForEachChildFirstToLast(m_Children, [&](StandardUIElement& child) { child.OnPointerDown(x, y, handled); });
        m_Pressed = true;
        m_ThresholdPending = true;
        m_PressX = m_LastX = x;
        m_PressY = m_LastY = y;
    }

    void UIVerticalScrollContainer::OnPointerUp(float x, float y, bool& handled)
    {
        ForEachChildFirstToLast(m_Children, [&](StandardUIElement& child) { child.OnPointerUp(x, y, handled); });
        m_Pressed = false;
    }

    void UIVerticalScrollContainer::OnPointerCancel(float x, float y, bool& handled)
    {
        ForEachChildFirstToLast(m_Children, [&](StandardUIElement& child) { child.OnPointerCancel(x, y, handled); });
        m_Pressed = false;
    }

    void UIVerticalScrollContainer::OnPointerMove(float x, float y, bool& handled)
    {
        ForEachChildFirstToLast(m_Children, [&](StandardUIElement& child) { child.OnPointerMove(x, y, handled); });
        if (!m_Pressed)
            return;
        if (m_ThresholdPending)
        {
            if (y > m_PressY - DragThreshold && y < m_PressY + DragThreshold)
                return;
            // The drag starts from the threshold, not from the press: no jump.
            m_LastY += y > m_PressY ? DragThreshold : -DragThreshold;
            m_ThresholdPending = false;
            ForEachChildFirstToLast(m_Children, [&](StandardUIElement& child) {
                bool cancelHandled = false;
                child.OnPointerCancel(x, y, cancelHandled);
            });
        }
        m_GlideSpeed = 0.0f;
        m_Velocity = y - m_LastY;
        m_LastY = y;
        m_Offset += m_Velocity;
        m_Target = m_Offset;
        m_LastX = x;
    }

    void UIVerticalScrollContainer::OnScroll(float delta, bool& /*handled*/)
    {
        // A notch up (positive) moves towards the first child.
        m_Velocity = 0.0f;
        m_Target -= delta * WheelStep;
    }

    float UIVerticalScrollContainer::DisplayedOffset(float maxOffset) const
    {
        if (!(m_Height > 0.0f))
        {
            // The elastic ends are measured in heights: with none, the
            // offset stays inside the range.
            return std::max(0.0f, std::min(m_Offset, maxOffset));
        }
        if (m_Offset < 0.0f)
            return -(1.0f - std::exp(-2.0f * -m_Offset / m_Height)) * m_Height * 0.5f;
        if (m_Offset > maxOffset)
            return maxOffset + (1.0f - std::exp(-2.0f * (m_Offset - maxOffset) / m_Height)) * m_Height * 0.5f;
        return m_Offset;
    }

    void UIVerticalScrollContainer::Update(const ZUtil::TimeStep& step)
    {
        if (m_Children.empty())
            return;
        const float dt = step.GetDelta();
        float contentWidth = 0.0f, contentHeight = 0.0f;
        MeasureContent(contentWidth, contentHeight);
        // Negative when the content is shorter than the window.
        const float maxOffset = contentHeight - m_Height;

        if (!m_Pressed && m_Offset == m_Target)
        {
            // Inertia after a drag, then the spring back from either end.
            const float friction = (m_Offset < 0.0f || m_Offset > maxOffset) ? OverscrollFriction : Friction;
            if (m_Velocity > 0.0f)
                m_Velocity = std::max(m_Velocity - dt * friction, 0.0f);
            else if (m_Velocity < 0.0f)
                m_Velocity = std::min(m_Velocity + dt * friction, 0.0f);
            m_GlideSpeed = 0.0f;
            m_Offset += m_Velocity;
            if (m_Offset < 0.0f)
                m_Offset = std::min(m_Offset + dt * (0.0f - m_Offset) * Spring, 0.0f);
            else if (m_Offset > maxOffset)
                m_Offset = std::max(m_Offset - dt * (m_Offset - maxOffset) * Spring, maxOffset);
            m_Target = m_Offset;
        }
        else if (!m_Pressed)
        {
            // A wheel glide: at the speed it started with, never past the target.
            m_Target = std::min(std::max(m_Target, 0.0f), maxOffset);
            m_GlideSpeed = std::max(m_GlideSpeed, std::fabs(m_Target - m_Offset) * GlideRate);
            const float move = dt * m_GlideSpeed;
            if (m_Offset < m_Target)
                m_Offset = std::min(m_Offset + move, m_Target);
            else
                m_Offset = std::max(m_Offset - move, m_Target);
        }

        m_Displayed = DisplayedOffset(maxOffset);
        float y = m_Y + m_Height - contentHeight + m_Displayed;
        ForEachChildLastToFirst(m_Children, [&](StandardUIElement& child) {
            float w = 0.0f, h = 0.0f;
            child.GetDesiredSize(w, h);
            child.SetX(m_X);
            child.SetY(y);
            y += m_Spacing + h;
            child.SetWidth(m_Width);
            child.SetHeight(h);
            child.Update(step);
        });
    }

    void UIVerticalScrollContainer::Render(ZRenderer::IRenderer* renderer)
    {
        if (m_Children.empty())
            return;
        renderer->SetScissorEnabled(true);
        // One unit larger than the window, so the right and top outline of a
        // child that fills it are kept. OpenGL refuses negative sizes.
        renderer->SetScissor(static_cast<int32_t>(m_X), static_cast<int32_t>(m_Y),
                             std::max(static_cast<int32_t>(m_Width + 1.0f), 0),
                             std::max(static_cast<int32_t>(m_Height + 1.0f), 0));
        const float top = m_Y + m_Height + 1.0f;
        ForEachChildFirstToLast(m_Children, [&](StandardUIElement& child) {
            if (child.GetY() > top || child.GetY() + child.GetHeight() < m_Y)
                return;
            child.Render(renderer);
        });
        renderer->SetScissorEnabled(false);
    }
}
