#pragma once
#include "Framework/Behaviours/BehaviourComponent.h"
#include "Framework/SaveState/StateSaveable.h"

#include <cstdint>

namespace ZUtil
{
    class TimeStep;
}

namespace App
{
    class InstanceEntity;
    class LevelRuntime;

    // Keeps an object at the same relative place of the visible view when
    // the view and its layout differ in size (another screen aspect): an
    // object at a quarter of the layout's width stays at a quarter of a view
    // centred on the layout's centre. Objects of layers with "spaceX" or
    // "spaceY" get one; a layer that scrolls at another rate than its camera
    // is never spaced along that axis.
    class SpacingBehaviour : public BehaviourComponent<InstanceEntity>, public StateSaveable
    {
    public:
        static constexpr int32_t SaveOrder = -3000;
        static constexpr int32_t ActivateOrder = -4000;
        static constexpr int32_t UpdateOrder = -2000;

        SpacingBehaviour(Runtime* runtime, InstanceEntity* owner, SharedBehaviourData* data);

        // Places the object in the current view.
        void Apply(const ZUtil::TimeStep& step);

        bool IsSpacedX() const { return m_SpaceX != 0; }
        bool IsSpacedY() const { return m_SpaceY != 0; }
        b2Vec2 GetFraction() const { return b2Vec2(m_FractionX, m_FractionY); }

        void SaveState(SaveStateWriter& writer, uint32_t mask) override;
        void RestoreState(SaveStateReader& reader, uint32_t mask) override;

    private:
        void Activate();

        LevelRuntime* m_Runtime;
        uint8_t m_SpaceX = 0;
        uint8_t m_SpaceY = 0;
        float m_FractionX = 0.0f;
        float m_FractionY = 0.0f;
    };
}
