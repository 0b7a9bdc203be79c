#pragma once
#include "Framework/Behaviours/BehaviourComponent.h"
#include "Framework/Entities/LevelLayoutEntity.h"
#include "Framework/Input/BufferedPointerInput.h"
#include "Framework/UI/IUiScreenLayerAnimation.h"

#include <box2d/b2_math.h>

#include <array>
#include <cstdint>

namespace ZUtil
{
    class TimeStep;
}

namespace App
{
    class InputAction;
    class InputHelper;

    // Side panels that slide in over the left or right edge of a screen.
    // One offset holds the whole state: 0 closed, -1 the left panel open,
    // +1 the right one open. Drags, taps beside an open panel, the cancel
    // and menu actions and move buttons change it; every frame the panels,
    // the screen and the main layout are placed, shown and paused to match.
    // Hiding the screen with its own layer animations slides a panel shut.
    class UiEdgeScreenContainer : public BehaviourComponent<LevelLayoutEntity>, public IUiScreenLayerAnimation
    {
    public:
        static constexpr float DragThreshold = 15.0f;
        static constexpr float SlideSpeed = 5.0f; // offset units per second
        static constexpr float FlickTime = 0.2f;

        UiEdgeScreenContainer(Runtime* runtime, LevelLayoutEntity* owner, SharedBehaviourData* data);

        float GetOffset() const { return m_Offset; }
        void Move(float direction);
        void SlideTo(float target);

        void BeginShow() override {}
        void UpdateShow(float&) override {}
        void EndShow() override {}
        void BeginHide() override;
        void UpdateHide(float& progress) override;
        void EndHide() override;

    private:
        // Hard minimum, soft minimum, soft maximum, hard maximum.
        using Range = std::array<float, 4>;
        struct Zone
        {
            b2Vec2 min;
            b2Vec2 max;
            Range range;
            bool tap;
            float target;
        };
        struct ActionEntry
        {
            InputAction* action;
            float target;
        };
        static constexpr uint32_t MaxZones = 3;
        static constexpr uint32_t MaxActions = 2;

        void Activate();
        void Update(const ZUtil::TimeStep& step);
        void BuildZones(float previous);
        void AddZone(const b2AABB& view, float minX, float maxX, const Range& range, bool tap, float target);
        void HandlePresses(const BufferedPointerInput::PointerState* pointer);
        void DragStep(const ZUtil::TimeStep& step, const BufferedPointerInput::PointerState* pointer);
        void SlideStep(const ZUtil::TimeStep& step);
        void Notify(float previous);
        void ApplyOffset();
        void PlaceScreens(LevelLayoutEntity* panel, float direction, float amount);
        float PanelWidthFor(float side) const;

        InputHelper* m_Input = nullptr;
        BufferedPointerInput* m_PointerInput = nullptr;
        LevelLayoutEntity* m_Left = nullptr;
        LevelLayoutEntity* m_Right = nullptr;
        InstanceEntity* m_FocusFromLeft = nullptr;
        InstanceEntity* m_FocusFromRight = nullptr;
        float m_Offset = 0.0f;
        float m_SlideStart = 0.0f;
        float m_SlideTarget = 0.0f;
        float m_SlideElapsed = 0.0f;
        float m_SlideDuration = 0.0f;
        bool m_Dragging = false;
        b2Vec2 m_DragStart{0.0f, 0.0f};
        bool m_Committed = false;
        float m_DragTime = 0.0f;
        float m_OffsetAtDragStart = 0.0f;
        Range m_DragRange{};
        float m_SavedOffset = 0.0f;
        float m_PixelScale = 1.0f;
        // Rebuilt every frame, in place: no allocation.
        std::array<Zone, MaxZones> m_Zones{};
        uint32_t m_ZoneCount = 0;
        std::array<ActionEntry, MaxActions> m_Actions{};
        uint32_t m_ActionCount = 0;
    };
}
