#pragma once
#include "Framework/Behaviours/BehaviourComponent.h"
#include "Framework/Entities/InstanceEntity.h"
#include "Framework/Input/BufferedPointerInput.h"
#include "Framework/UI/Buttons/InlinePointerSet.h"

#include <box2d/b2_collision.h>
#include <box2d/b2_math.h>

#include <array>
#include <cstdint>
#include <vector>

namespace ZUtil
{
    class TimeStep;
}

namespace App
{
    class IButtonStateListener;
    class IMultiPageController;
    class InputAction;
    class InputHelper;
    class UiScreenManager;
    class UiVerticalScrollLayer;

    // The base of every menu button: once per frame it decides whether the
    // button can be used at all, tracks the pointers and input actions that
    // hold it down, switches it between its up, down and disabled looks, and
    // raises one OnPressed per completed press with a mask of where the
    // press came from (IUiButtonResponder's source bits). It also carries
    // the keyboard and controller focus navigation between buttons
    // (UiButtonBaseFocus.cpp).
    //
    // Its set-up runs ten keys before "activatePriority", so that a subclass
    // set up at "activatePriority" finds it ready.
    class UiButtonBase : public BehaviourComponent<InstanceEntity>
    {
    public:
        static constexpr int VisualUp = 0;
        static constexpr int VisualDown = 1;
        static constexpr int VisualDisabled = 2;

        // Neighbour indices and their directions (layer units, y up).
        static constexpr int FocusLeftIndex = 0;
        static constexpr int FocusRightIndex = 1;
        static constexpr int FocusUpIndex = 2;
        static constexpr int FocusDownIndex = 3;
        static constexpr int FocusNeighbourCount = 4;
        static b2Vec2 GetFocusDirection(int index);

        // What a hold count of -1 means: new pointer presses are refused in
        // this update (the button was inactive or moved at the last one).
        static constexpr int32_t HoldBlocked = -1;

        UiButtonBase(Runtime* runtime, InstanceEntity* owner, SharedBehaviourData* data);
        ~UiButtonBase() override;

        int GetVisualState() const { return m_VisualState; }
        // Stores the state, shows it and tells the state listeners; a value
        // other than up, down or disabled is only stored.
        void SetVisualState(int state);
        bool IsEnabled() const { return m_Enabled; }
        // A change drops whatever holds the button and shows up or disabled;
        // the current value changes nothing (callers may set it every frame).
        void SetEnabled(bool enabled);
        int32_t GetHoldCount() const { return m_HoldCount; }

        // The owner's bounds widened by the touch margins, clipped to the
        // scroll window when the layer scrolls, in screen pixels (y up). May
        // be empty (left > right or bottom > top).
        b2AABB GetTouchRect() const;
        void AddShortcutAction(InputAction* action);

        // Focus navigation (UiButtonBaseFocus.cpp).
        // The owner's bounds widened by the focus margins, in layer units:
        // where the input helper draws its highlight.
        b2AABB GetFocusRect() const;
        // Null for an index outside 0 to 3.
        InstanceEntity* GetFocusNeighbour(int index) const;
        // An index outside 0 to 3 is ignored.
        void SetFocusNeighbour(int index, InstanceEntity* neighbour);
        InstanceEntity* GetFocusLeft() const { return GetFocusNeighbour(FocusLeftIndex); }
        InstanceEntity* GetFocusRight() const { return GetFocusNeighbour(FocusRightIndex); }
        InstanceEntity* GetFocusUp() const { return GetFocusNeighbour(FocusUpIndex); }
        InstanceEntity* GetFocusDown() const { return GetFocusNeighbour(FocusDownIndex); }
        void SetFocusLeft(InstanceEntity* neighbour) { SetFocusNeighbour(FocusLeftIndex, neighbour); }
        void SetFocusRight(InstanceEntity* neighbour) { SetFocusNeighbour(FocusRightIndex, neighbour); }
        void SetFocusUp(InstanceEntity* neighbour) { SetFocusNeighbour(FocusUpIndex, neighbour); }
        void SetFocusDown(InstanceEntity* neighbour) { SetFocusNeighbour(FocusDownIndex, neighbour); }
        // The visible button of the owner's layer strictly in front of the
        // owner along direction with the lowest distance along it plus twice
        // the distance across it; the first created among equals; null when
        // none.
        InstanceEntity* FindFocusNeighbour(const b2Vec2& direction) const;

        UiVerticalScrollLayer* GetScrollLayer() const { return m_ScrollLayer; }
        IMultiPageController* GetPageController() const { return m_PageController; }

    protected:
        virtual void ShowUpState() = 0;
        virtual void ShowDownState() = 0;
        virtual void ShowDisabledState() = 0;
        virtual void OnPressed(int sourceMask) = 0;

        void InitFocus();
        void UpdateFocus(const b2AABB& touchRect);

    private:
        struct Margins
        {
            float left = 0.0f, bottom = 0.0f, right = 0.0f, top = 0.0f;
        };
        // Pointer slots, and shortcut actions with "accept".
        static constexpr std::size_t MaxTrackedPointers = 16;
        static constexpr std::size_t MaxTrackedActions = 8;

        void Activate();
        void Update(const ZUtil::TimeStep& step);
        bool IsInactive() const;
        void ClearTracking();
        void TrackPointer(const BufferedPointerInput::PointerState* pointer, const b2AABB& rect, int& mask,
                          int& down);
        void TrackAction(InputAction* action, int& mask, int& down);
        // Reads four margins whose defaults cascade from prefix, then
        // prefix + "Horizontal" / "Vertical", then each side.
        Margins ReadMargins(const char* prefix, float defaultValue) const;

        InputHelper* m_InputHelper = nullptr;
        UiScreenManager* m_ScreenManager = nullptr;
        UiVerticalScrollLayer* m_ScrollLayer = nullptr;
        IMultiPageController* m_PageController = nullptr;
        BufferedPointerInput* m_PointerInput = nullptr;
        std::vector<IButtonStateListener*> m_StateListeners;
        Margins m_TouchMargins;
        Margins m_FocusMargins;
        int m_VisualState = VisualUp;
        bool m_Enabled = true;
        bool m_MultiTouch = false;
        b2Vec2 m_LastScreenPosition{0.0f, 0.0f};
        std::vector<InputAction*> m_ShortcutActions;
        InlinePointerSet<const BufferedPointerInput::PointerState, MaxTrackedPointers> m_TrackedPointers;
        InlinePointerSet<InputAction, MaxTrackedActions> m_TrackedActions;
        int32_t m_HoldCount = 0;

        // Focus navigation.
        bool m_FocusFollowMouse = false;
        int32_t m_FocusLeftPageMod = 0;
        int32_t m_FocusRightPageMod = 0;
        std::array<InstanceEntity*, FocusNeighbourCount> m_FocusNeighbours{};
    };
}
