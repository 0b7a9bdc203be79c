#pragma once
#include "Framework/Behaviours/BehaviourComponent.h"
#include "Framework/Entities/ILevelLayerCustomRenderStrategy.h"

#include <box2d/b2_math.h>

#include <cstdint>

namespace ZUtil
{
    class TimeStep;
}

namespace App
{
    class LevelLayerEntity;

    // A layer behaviour ("DeviceRotationParallaxEffect") that lets its layer
    // drift against the rest of the picture as the device turns: each frame
    // the rotation sensor's averaged value pushes an offset that springs
    // back to zero, the offset is written into the layer, and the layer is
    // drawn 7.5% larger so that the drift never uncovers its edges. It takes
    // the layer's drawing over, without scissoring. Where the sensor gets no
    // samples (the desktop) the offset stays zero.
    class DeviceRotationParallaxEffect : public BehaviourComponent<LevelLayerEntity>,
                                         public ILevelLayerCustomRenderStrategy
    {
    public:
        static constexpr float Range = 0.075f;
        static constexpr float Sensitivity = 0.15f;
        static constexpr float ReturnRate = 2.5f;

        DeviceRotationParallaxEffect(Runtime* runtime, LevelLayerEntity* owner, SharedBehaviourData* data);
        // The layer draws itself again.
        ~DeviceRotationParallaxEffect() override;

        void Update(const ZUtil::TimeStep& step);
        // Applies one sensor value (x, y) after the return toward zero.
        void Step(float delta, const b2Vec2& sensor);
        void RenderLayer(ZRenderer::IRenderer& renderer, LevelLayerEntity& layer) override;

        b2Vec2 GetOffset() const { return m_Offset; }
        b2Vec2 GetMaximumOffset() const { return m_MaximumOffset; }

    private:
        void Activate();

        bool m_Active = false;
        b2Vec2 m_Offset = b2Vec2(0.0f, 0.0f);
        b2Vec2 m_MaximumOffset = b2Vec2(0.0f, 0.0f);
    };
}
