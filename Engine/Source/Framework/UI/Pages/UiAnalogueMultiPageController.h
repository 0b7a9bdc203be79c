#pragma once
#include "Framework/Behaviours/BehaviourComponent.h"
#include "Framework/Entities/LevelLayoutEntity.h"
#include "Framework/Runtime/ListenerMap.h"
#include "Framework/UI/Pages/IMultiPageController.h"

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
    class BufferedPointerInput;

    // Continuous paging: one scroll position in world units along a
    // horizontal axis, with pages at listed positions (any distances apart)
    // and 400 units per page beyond both ends. A drag that starts inside a
    // horizontal band moves the position; a quick release flings it onto a
    // page with constant deceleration, a slow one snaps to the nearest page.
    // Listeners hear positions, not page numbers.
    class UiAnalogueMultiPageController : public BehaviourComponent<LevelLayoutEntity>, public IMultiPageController
    {
    public:
        static constexpr int32_t UpdateOrder = -5;
        static constexpr float DragThreshold = 15.0f;
        static constexpr float UnitsPerPageBeyond = 400.0f;
        static constexpr float FlingSpeed = 100.0f;
        static constexpr float FlingDeceleration = 2500.0f;

        UiAnalogueMultiPageController(Runtime* runtime, LevelLayoutEntity* owner, SharedBehaviourData* data);

        bool IsDiscrete() const override { return false; }
        float GetPageOffset(float first, float last) const override;
        void SetPageImmediate(float page) override;
        void SetTargetPage(float page) override;
        float GetCurrentPage() const override { return PosToPage(GetPosition()); }
        float GetTargetPage() const override { return PosToPage(m_To); }
        bool IsPageInRange(float value) const override { return FirstPos() <= value && value <= LastPos(); }
        void AddPageListener(PageListener listener, int order, bool once) override;

        float GetPosition() const;

        // The mapping between page numbers and positions.
        float PageToPos(float page) const;
        float PosToPage(float position) const;
        float SnapPos(float position) const;
        float NextPagePos(float position) const;
        float PrevPagePos(float position) const;
        float FirstPos() const { return m_Positions.empty() ? 0.0f : m_Positions.front(); }
        float LastPos() const { return m_Positions.empty() ? 0.0f : m_Positions.back(); }

        // Sets the page positions (sorted here); what activation does with
        // "pages".
        void SetPositions(std::vector<float> positions);

    private:
        enum class Easing : uint8_t
        {
            Linear,
            Smooth,
            Fling
        };

        void Activate();
        void Update(const ZUtil::TimeStep& step);
        void SetAt(float position);
        void StartTransition(float to, float duration, Easing easing);
        void SnapAtSpeed(float to);

        BufferedPointerInput* m_PointerInput = nullptr;
        ListenerMap<float> m_PageListeners;
        std::vector<float> m_Positions;
        float m_YMin = -3.4028235e38f;
        float m_YMax = 3.4028235e38f;
        float m_MoveSpeed = 1000.0f;
        // The position as a running transition.
        float m_From = 0.0f;
        float m_To = 0.0f;
        float m_Elapsed = 0.0f;
        float m_Duration = 0.0f;
        Easing m_Easing = Easing::Linear;

        bool m_Dragging = false;
        bool m_Moving = false;
        b2Vec2 m_PressPosition{0.0f, 0.0f};
        float m_PressTime = 0.0f;
        float m_PositionAtPress = 0.0f;
        std::array<float, 2> m_Velocities{};
        uint8_t m_VelocityCount = 0;
    };
}
