// The keyboard and controller share of a button: its four neighbours, the
// moves of the focus between them, page turns off a page's edge, the
// scroll that brings a newly focused button into view, and the focus
// following the mouse.
#include "Framework/Behaviours/InputAction.h"
#include "Framework/Behaviours/InputHelper.h"
#include "Framework/Entities/InstanceEntity.h"
#include "Framework/Entities/LevelLayerEntity.h"
#include "Framework/Input/TouchpadHelper.h"
#include "Framework/Runtime/LevelRuntime.h"
#include "Framework/UI/Buttons/UiButtonBase.h"
#include "Framework/UI/Buttons/UiButtonLayerIndex.h"
#include "Framework/UI/Pages/IMultiPageController.h"
#include "Framework/UI/Scroll/UiVerticalScrollLayer.h"

#include <cmath>

namespace App
{
    namespace
    {
        constexpr float ScrollIntoViewSeconds = 0.1f;
        // A swipe that also turns the page must be longer than a plain one.
        constexpr float PageTurnSwipeScale = 1.6f;

        bool WasPressed(const InputAction* action) { return action && action->WasPressed(); }
    }

    b2Vec2 UiButtonBase::GetFocusDirection(int index)
    {
        switch (index)
        {
        case FocusLeftIndex:
            return b2Vec2(-1.0f, 0.0f);
        case FocusRightIndex:
            return b2Vec2(1.0f, 0.0f);
        case FocusUpIndex:
            return b2Vec2(0.0f, 1.0f);
        case FocusDownIndex:
            return b2Vec2(0.0f, -1.0f);
        default:
            return b2Vec2(0.0f, 0.0f);
        }
    }

    void UiButtonBase::InitFocus()
    {
        m_FocusLeftPageMod = GetIntProperty("focusLeftPageMod", 0);
        m_FocusRightPageMod = GetIntProperty("focusRightPageMod", 0);
        static const char* const keys[FocusNeighbourCount] = {"focusLeft", "focusRight", "focusUp", "focusDown"};
        for (int i = 0; i < FocusNeighbourCount; ++i)
            m_FocusNeighbours[static_cast<std::size_t>(i)] = GetInstanceProperty(keys[i]);
        if (!GetBoolProperty("focusAuto", true))
            return;
        for (int i = 0; i < FocusNeighbourCount; ++i)
        {
            InstanceEntity*& neighbour = m_FocusNeighbours[static_cast<std::size_t>(i)];
            if (!neighbour)
                neighbour = FindFocusNeighbour(GetFocusDirection(i));
        }
    }

    InstanceEntity* UiButtonBase::FindFocusNeighbour(const b2Vec2& direction) const
    {
        InstanceEntity* owner = GetOwner();
        const UiButtonLayerIndex* index = UiButtonLayerIndex::Get(owner->GetRuntime());
        if (!index)
            return nullptr;
        const b2Vec2 origin = owner->GetPosition();
        InstanceEntity* best = nullptr;
        float bestScore = 0.0f;
        // The objects of the layer that carry a button, in creation order.
        for (InstanceEntity* candidate : index->GetButtonsOnLayer(owner->GetLayer()))
        {
            if (candidate == owner || !candidate->IsVisible())
                continue;
            const b2Vec2 d = candidate->GetPosition() - origin;
            const float along = direction.x * d.x + direction.y * d.y;
            if (!(along > 0.0f))
                continue;
            const float score = along + std::fabs(2.0f * (direction.y * d.x - direction.x * d.y));
            // Strictly lower: the first of equal scores stays.
            if (!best || score < bestScore)
            {
                best = candidate;
                bestScore = score;
            }
        }
        return best;
    }

    InstanceEntity* UiButtonBase::GetFocusNeighbour(int index) const
    {
        if (index < 0 || index >= FocusNeighbourCount)
            return nullptr;
        return m_FocusNeighbours[static_cast<std::size_t>(index)];
    }

    void UiButtonBase::SetFocusNeighbour(int index, InstanceEntity* neighbour)
    {
        if (index < 0 || index >= FocusNeighbourCount)
            return;
        m_FocusNeighbours[static_cast<std::size_t>(index)] = neighbour;
    }

    b2AABB UiButtonBase::GetFocusRect() const
    {
        const b2AABB& bounds = GetOwner()->GetBounds();
        b2AABB rect;
        rect.lowerBound.Set(bounds.lowerBound.x - m_FocusMargins.left, bounds.lowerBound.y - m_FocusMargins.bottom);
        rect.upperBound.Set(bounds.upperBound.x + m_FocusMargins.right, bounds.upperBound.y + m_FocusMargins.top);
        return rect;
    }

    void UiButtonBase::UpdateFocus(const b2AABB& touchRect)
    {
        InstanceEntity* owner = GetOwner();
        if (m_InputHelper && m_InputHelper->GetActiveFocus() == owner)
        {
            InstanceEntity* const* neighbours = m_FocusNeighbours.data();
            InstanceEntity* target = nullptr;
            int32_t pageStep = 0;
            // Later tests override earlier ones: with several directions in
            // one step the target goes by down, up, right, left.
            if (WasPressed(m_InputHelper->GetLeft()))
            {
                pageStep = m_FocusLeftPageMod;
                target = neighbours[FocusLeftIndex];
            }
            if (WasPressed(m_InputHelper->GetRight()))
            {
                pageStep = m_FocusRightPageMod;
                target = neighbours[FocusRightIndex];
            }
            if (WasPressed(m_InputHelper->GetUp()))
                target = neighbours[FocusUpIndex];
            if (WasPressed(m_InputHelper->GetDown()))
                target = neighbours[FocusDownIndex];

            // A direction without a neighbour does not ask, so its swipe
            // stays pending.
            if (TouchpadHelper* touchpad = m_InputHelper->GetTouchpadHelper())
            {
                if (neighbours[FocusLeftIndex] &&
                    touchpad->WasSwiped(TouchpadHelper::DirectionLeft,
                                        m_FocusLeftPageMod != 0 ? PageTurnSwipeScale : 1.0f))
                {
                    pageStep = m_FocusLeftPageMod;
                    target = neighbours[FocusLeftIndex];
                }
                if (neighbours[FocusRightIndex] &&
                    touchpad->WasSwiped(TouchpadHelper::DirectionRight,
                                        m_FocusRightPageMod != 0 ? PageTurnSwipeScale : 1.0f))
                {
                    pageStep = m_FocusRightPageMod;
                    target = neighbours[FocusRightIndex];
                }
                if (neighbours[FocusUpIndex] && touchpad->WasSwiped(TouchpadHelper::DirectionUp, 1.0f))
                    target = neighbours[FocusUpIndex];
                if (neighbours[FocusDownIndex] && touchpad->WasSwiped(TouchpadHelper::DirectionDown, 1.0f))
                    target = neighbours[FocusDownIndex];
            }

            if (target && target->IsAlive() && target->IsVisible())
            {
                m_InputHelper->SetFocus(target);
                if (m_ScrollLayer && target->GetLayer() == owner->GetLayer())
                    m_ScrollLayer->ScrollTo(target->GetPosition(), ScrollIntoViewSeconds);
            }
            // Also without a usable target: "left" off a page's edge turns
            // the page and keeps the focus.
            if (pageStep != 0 && m_PageController)
                m_PageController->SetTargetPage(m_PageController->GetTargetPage() + static_cast<float>(pageStep));
        }

        // Only movement takes the focus, not a button moving under a resting
        // pointer; and only within the layout that holds the focus already.
        if (m_FocusFollowMouse && m_PointerInput && m_InputHelper)
        {
            const int count = m_PointerInput->GetPointerCount();
            for (int i = 0; i < count; ++i)
            {
                const BufferedPointerInput::PointerState* pointer = m_PointerInput->GetPointer(i);
                const b2Vec2 position = pointer->GetPosition();
                if (position.x < touchRect.lowerBound.x || position.x > touchRect.upperBound.x ||
                    position.y < touchRect.lowerBound.y || position.y > touchRect.upperBound.y)
                    continue;
                const b2Vec2 movement = pointer->GetMovement();
                if (movement.x * movement.x + movement.y * movement.y > 0.0f)
                    m_InputHelper->FocusWithinLayout(owner, owner->GetLayer()->GetLayout());
            }
        }
    }
}
