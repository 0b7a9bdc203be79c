/*
 * Runs the per-frame logic that every menu button shares. The constructor enters the owner in the
 * layer's button index and schedules Activate. Activate gathers the level's input helper, screen
 * manager and pointer input, the layer's scroll layer and page controller, and the owner's state
 * listeners, reads the properties and registers Update last. Each Update checks that the button is
 * usable, moves the focus, then tracks pointers and actions: down counts the sources still holding
 * the button, and mask collects those released inside it. m_HoldCount keeps the last down count
 * between updates, with HoldBlocked marking refused pointer presses, and it decides which look to
 * show.
 */
#include "Framework/UI/Buttons/UiButtonBase.h"

#include "Framework/Behaviours/InputAction.h"
#include "Framework/Behaviours/InputHelper.h"
#include "Framework/Entities/InstanceEntity.h"
#include "Framework/Entities/LevelLayerEntity.h"
#include "Framework/Entities/LevelLayoutEntity.h"
#include "Framework/Runtime/LevelRuntime.h"
#include "Framework/UI/Buttons/IButtonStateListener.h"
#include "Framework/UI/Buttons/IUiButtonResponder.h"
#include "Framework/UI/Buttons/UiButtonLayerIndex.h"
#include "Framework/UI/Pages/IMultiPageController.h"
#include "Framework/UI/Scroll/UiVerticalScrollLayer.h"
#include "Framework/UI/UiScreenManager.h"
#include "ZUtil/SaturatingInt.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace App
{
    namespace
    {
        // A button whose screen position moves further than this between two
        // updates drops what holds it: the press no longer lands where it
        // began.
        constexpr float MoveTolerance = 0.1f;
        // Added to "activatePriority" when Activate is scheduled: a priority of 5 schedules the
        // base set-up at -5.
        constexpr int32_t ActivateOffset = -10;

        bool Inside(const b2AABB& rect, const b2Vec2& point)
        {
            return rect.lowerBound.x <= point.x && point.x <= rect.upperBound.x && rect.lowerBound.y <= point.y &&
                   point.y <= rect.upperBound.y;
        }

        // Kind 1 gives the left mouse bit and kind 2 the right one; every other kind gives the
        // other-pointer bit.
        int PointerSourceBit(int kind)
        {
            if (kind == 1)
                return IUiButtonResponder::SourceLeftMouse;
            if (kind == 2)
                return IUiButtonResponder::SourceRightMouse;
            return IUiButtonResponder::SourceOtherPointer;
        }
    }

    UiButtonBase::UiButtonBase(Runtime* runtime, InstanceEntity* owner, SharedBehaviourData* data)
        : BehaviourComponent(runtime, owner, data)
    {
        if (!owner)
            return;
        // The owner's earlier button, if any, is the one focus search sees.
        if (!owner->FindComponent<UiButtonBase>())
            if (UiButtonLayerIndex* index = UiButtonLayerIndex::Get(owner->GetRuntime()))
                index->Add(owner);
        // Only Activate registers Update, so without a level runtime the button never updates.
        if (LevelRuntime* level = owner->GetRuntime())
            level->AddDeferredCall([this] { Activate(); },
                                   ZUtil::SaturatingAdd(GetIntProperty("activatePriority", 0), ActivateOffset));
    }

    UiButtonBase::~UiButtonBase() = default;

    // Example: with "touchMargin" 4 and "touchMarginLeft" 10 set, left is 10 and the other three
    // sides are 4; with no keys set, all four sides are defaultValue.
    UiButtonBase::Margins UiButtonBase::ReadMargins(const char* prefix, float defaultValue) const
    {
        const std::string key(prefix);
        const float all = GetFloatProperty(key, defaultValue);
        const float horizontal = GetFloatProperty(key + "Horizontal", all);
        const float vertical = GetFloatProperty(key + "Vertical", all);
        Margins margins;
        margins.left = GetFloatProperty(key + "Left", horizontal);
        margins.bottom = GetFloatProperty(key + "Bottom", vertical);
        margins.right = GetFloatProperty(key + "Right", horizontal);
        margins.top = GetFloatProperty(key + "Top", vertical);
        return margins;
    }

    void UiButtonBase::Activate()
    {
        InstanceEntity* owner = GetOwner();
        LevelRuntime* level = owner->GetRuntime();
        m_InputHelper = level->GetComponent<InputHelper>();
        m_ScreenManager = level->GetComponent<UiScreenManager>();
        m_PointerInput = level->GetPointerInput();

        if (LevelLayerEntity* layer = owner->GetLayer())
        {
            m_ScrollLayer = layer->FindComponent<UiVerticalScrollLayer>();
            if (LevelLayoutEntity* layout = layer->GetLayout())
                m_PageController = layout->FindComponent<IMultiPageController>();
        }
        m_StateListeners = owner->FindComponents<IButtonStateListener>();
        m_FocusFollowMouse = GetBoolProperty("focusFollowMouse", false);

        if (m_InputHelper)
        {
            // Each enabled key adds the helper's action as a shortcut, so "backButton" lets the
            // cancel action press this button; an action the helper does not provide is skipped.
            const std::pair<const char*, InputAction*> shortcuts[] = {{"backButton", m_InputHelper->GetCancel()},
                                                                      {"menuButton", m_InputHelper->GetMenu()},
                                                                      {"leftButton", m_InputHelper->GetLeft()},
                                                                      {"rightButton", m_InputHelper->GetRight()},
                                                                      {"upButton", m_InputHelper->GetUp()}};
            for (const auto& shortcut : shortcuts)
                if (GetBoolProperty(shortcut.first, false) && shortcut.second)
                    AddShortcutAction(shortcut.second);
            // Focus neighbours are read only when an input helper exists; otherwise they stay
            // null.
            InitFocus();
        }

        m_FocusMargins = ReadMargins("focusMargin", 0.0f);
        m_TouchMargins = ReadMargins("touchMargin", 8.0f);

        // Forced on here, so a SetEnabled(false) made before set-up is undone.
        m_Enabled = true;
        // Layer units, not the screen: the first active update normally
        // finds the button moved, which is what first shows its up state.
        m_LastScreenPosition = owner->GetPosition();
        m_MultiTouch = GetBoolProperty("enableMultiTouch", false);
        // Set directly rather than through SetVisualState, so no look is shown and no listener is
        // told until an update changes the state.
        m_HoldCount = 0;
        m_VisualState = VisualUp;

        level->AddUpdateListener([this](const ZUtil::TimeStep& step) { Update(step); },
                                 GetIntProperty("updatePriority", 0), false, 0xFF);
    }

    void UiButtonBase::AddShortcutAction(InputAction* action)
    {
        if (action)
            m_ShortcutActions.push_back(action);
    }

    // Update uses the layer without a check once this returns false, so the layer test guards it.
    // With no screen manager, only the owner and layer tests apply.
    bool UiButtonBase::IsInactive() const
    {
        const InstanceEntity* owner = GetOwner();
        if (owner->IsEffectivelyPaused(true) || !owner->IsEffectivelyVisible())
            return true;
        const LevelLayerEntity* layer = owner->GetLayer();
        if (!layer || !layer->GetCamera())
            return true;
        return m_ScreenManager && !m_ScreenManager->IsIdle();
    }

    void UiButtonBase::ClearTracking()
    {
        m_TrackedPointers.Clear();
        m_TrackedActions.Clear();
    }

    void UiButtonBase::Update(const ZUtil::TimeStep&)
    {
        if (IsInactive())
        {
            ClearTracking();
            // Once, on entering the inactive condition.
            if (m_HoldCount >= 0)
                SetVisualState(m_Enabled ? VisualUp : VisualDisabled);
            // This also marks the button as already inactive, so later inactive updates do not
            // show the look again.
            m_HoldCount = HoldBlocked;
            return;
        }
        // Leaves the blocked state before any input is read, so after a spell of inactivity the
        // first active update accepts pointer presses again, unless the move check below blocks
        // them.
        if (m_HoldCount < 0)
            ++m_HoldCount;

        const b2AABB rect = GetTouchRect();
        // The focus moves on even while the button is disabled.
        UpdateFocus(rect);
        // A disabled button tracks nothing, so it neither shows its down look nor raises presses.
        if (!m_Enabled)
            return;

        InstanceEntity* owner = GetOwner();
        const b2Vec2 screen = owner->GetLayer()->WorldToScreen(owner->GetPosition());
        if (std::fabs(screen.x - m_LastScreenPosition.x) > MoveTolerance ||
            std::fabs(screen.y - m_LastScreenPosition.y) > MoveTolerance)
        {
            ClearTracking();
            // Set after the increment above, so the pointer tracking below refuses new presses in
            // this same update; actions are not affected.
            m_HoldCount = HoldBlocked;
            SetVisualState(VisualUp);
        }
        // Compared only against the previous update, so a drift of 0.05 per update never exceeds
        // the 0.1 tolerance.
        m_LastScreenPosition = screen;

        int mask = 0;
        int down = 0;
        if (m_PointerInput)
        {
            if (m_MultiTouch)
            {
                const int count = m_PointerInput->GetPointerCount();
                for (int i = 0; i < count; ++i)
                    TrackPointer(m_PointerInput->GetPointer(i), rect, mask, down);
            }
            else
                TrackPointer(m_PointerInput->GetPrimaryPointer(), rect, mask, down);
        }
        for (InputAction* action : m_ShortcutActions)
            TrackAction(action, mask, down);
        if (m_InputHelper && m_InputHelper->GetActiveFocus() == owner)
            TrackAction(m_InputHelper->GetAccept(), mask, down);

        // Every holding source has let go and at least one released inside, so a single OnPressed
        // carries all of them: left mouse and an action in the same update give 0x12.
        if (mask != 0 && down == 0)
        {
            OnPressed(mask);
            if (m_HoldCount != 0)
                SetVisualState(VisualUp);
            m_HoldCount = 0;
        }
        // A release while another source still holds the button is dropped.
        else if (down > 0)
        {
            // The down look is shown once, when a hold starts from 0 or from blocked, and not
            // again when the count goes from 1 to 2.
            if (m_HoldCount <= 0)
                SetVisualState(VisualDown);
            m_HoldCount = down;
        }
        else
        {
            if (m_HoldCount != 0)
                SetVisualState(VisualUp);
            m_HoldCount = 0;
        }
    }

    // A pointer is tracked from the update in which it is pressed inside the rect while the button
    // is not blocked. After that it counts in down while held inside and sets its bit on a release
    // inside; it is dropped on any release or once it is no longer down.
    void UiButtonBase::TrackPointer(const BufferedPointerInput::PointerState* pointer, const b2AABB& rect, int& mask,
                                    int& down)
    {
        if (!pointer)
            return;
        const bool inside = Inside(rect, pointer->GetPosition());
        if (pointer->WasPressed())
        {
            // Insert refuses a pointer beyond the 16 already tracked, so a further finger neither
            // holds nor presses the button.
            if (inside && m_HoldCount >= 0 && m_TrackedPointers.Insert(pointer))
                ++down;
            return;
        }
        if (!m_TrackedPointers.Contains(pointer))
            return;
        if (pointer->WasReleased())
        {
            m_TrackedPointers.Erase(pointer);
            // A release outside ends the press without an event.
            if (inside)
                mask |= PointerSourceBit(pointer->GetKind());
        }
        // Dragged outside, it stays tracked but stops holding the button.
        else if (pointer->IsDown())
        {
            if (inside)
                ++down;
        }
        else
            m_TrackedPointers.Erase(pointer);
    }

    // Actions need no position and ignore the blocked state. A press always counts in down, but an
    // action refused by a full set of 8 is never tracked, so its release raises nothing.
    void UiButtonBase::TrackAction(InputAction* action, int& mask, int& down)
    {
        if (!action)
            return;
        if (action->WasPressed())
        {
            m_TrackedActions.Insert(action);
            ++down;
            return;
        }
        if (!m_TrackedActions.Contains(action))
            return;
        if (action->WasReleased())
        {
            m_TrackedActions.Erase(action);
            mask |= IUiButtonResponder::SourceAction;
        }
        else if (action->IsDown())
            ++down;
        else
            m_TrackedActions.Erase(action);
    }

    // The rect is widened, then clipped, then converted, so the margins and the scroll clip are in
    // layer units. Example: bounds 0 to 100 across with the default margin of 8 give -8 to 108,
    // and a visible window of 0 to 90 clips that to 0 to 90.
    b2AABB UiButtonBase::GetTouchRect() const
    {
        const InstanceEntity* owner = GetOwner();
        const b2AABB& bounds = owner->GetBounds();
        b2AABB rect;
        rect.lowerBound.Set(bounds.lowerBound.x - m_TouchMargins.left, bounds.lowerBound.y - m_TouchMargins.bottom);
        rect.upperBound.Set(bounds.upperBound.x + m_TouchMargins.right, bounds.upperBound.y + m_TouchMargins.top);
        if (m_ScrollLayer)
        {
            const b2AABB visible = m_ScrollLayer->GetVisibleRect();
            rect.lowerBound.x = std::max(rect.lowerBound.x, visible.lowerBound.x);
            rect.lowerBound.y = std::max(rect.lowerBound.y, visible.lowerBound.y);
            rect.upperBound.x = std::min(rect.upperBound.x, visible.upperBound.x);
            rect.upperBound.y = std::min(rect.upperBound.y, visible.upperBound.y);
        }
        if (const LevelLayerEntity* layer = owner->GetLayer())
        {
            rect.lowerBound = layer->WorldToScreen(rect.lowerBound);
            rect.upperBound = layer->WorldToScreen(rect.upperBound);
        }
        return rect;
    }

    void UiButtonBase::SetVisualState(int state)
    {
        // Nothing compares the new state with the current one, so listeners may hear the same
        // state twice in a row.
        m_VisualState = state;
        switch (state)
        {
        case VisualUp:
            ShowUpState();
            for (IButtonStateListener* listener : m_StateListeners)
                listener->OnButtonUp();
            break;
        case VisualDown:
            ShowDownState();
            for (IButtonStateListener* listener : m_StateListeners)
                listener->OnButtonDown();
            break;
        case VisualDisabled:
            ShowDisabledState();
            for (IButtonStateListener* listener : m_StateListeners)
                listener->OnButtonDisabled();
            break;
        default:
            break;
        }
    }

    void UiButtonBase::SetEnabled(bool enabled)
    {
        if (enabled == m_Enabled)
            return;
        m_Enabled = enabled;
        ClearTracking();
        // Set to 0 rather than HoldBlocked, so a re-enabled button accepts a pointer press at its
        // next active update.
        m_HoldCount = 0;
        SetVisualState(enabled ? VisualUp : VisualDisabled);
    }
}
