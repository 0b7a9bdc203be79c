/*
 * Shifts a layer against the device's rotation and draws it enlarged. Activate, deferred from the
 * constructor, registers an update listener and installs this object as the layer's render
 * strategy. It also sets the largest offset to Range times half the view size on each axis. Each
 * update reads the rotation sensor, pulls the offset back toward zero, adds the tilt, clamps the
 * result and passes it to the layer. RenderLayer draws the layer's node tree through the camera
 * with the projection scaled by 1 + Range. The destructor removes the strategy only while it is
 * still this one.
 */
#include "Framework/Behaviours/DeviceRotationParallaxEffect.h"

#include "Framework/Components/CameraComponent.h"
#include "Framework/Entities/LevelLayerEntity.h"
#include "Framework/Runtime/LevelRuntime.h"
#include "ZEngine/Application.h"
#include "ZEngine/Input/SensorAverager.h"
#include "ZRenderer/IRenderer.h"
#include "ZRenderer/RenderNodeTree.h"
#include "ZUtil/IMatrixStack.h"
#include "ZUtil/TimeStep.h"

#include <algorithm>

namespace App
{
    namespace
    {
        // One component moved toward 0 by step, never past it.
        float Return(float c, float step)
        {
            // Stops at zero rather than crossing it: c = -0.3 with step 0.5 gives 0, not 0.2.
            if (c < 0.0f)
                return std::min(c + step, 0.0f);
            if (c > 0.0f)
                return std::max(c - step, 0.0f);
            return c;
        }
    }

    DeviceRotationParallaxEffect::DeviceRotationParallaxEffect(Runtime* runtime, LevelLayerEntity* owner,
                                                               SharedBehaviourData* data)
        : BehaviourComponent<LevelLayerEntity>(runtime, owner, data)
    {
        // Outside a level runtime Activate never runs, so the layer keeps its own rendering and
        // offset.
        if (auto* level = dynamic_cast<LevelRuntime*>(runtime))
            level->AddDeferredCall([this] { Activate(); }, GetIntProperty("activatePriority", 0));
    }

    DeviceRotationParallaxEffect::~DeviceRotationParallaxEffect()
    {
        // The layer may be drawn after this behaviour is gone (the level
        // deletes newest first): it must not call a deleted strategy.
        LevelLayerEntity* layer = GetOwner();
        if (layer && layer->GetCustomRenderStrategy() == this)
            layer->SetCustomRenderStrategy(nullptr);
    }

    void DeviceRotationParallaxEffect::Activate()
    {
        auto* level = static_cast<LevelRuntime*>(GetRuntime());
        level->AddUpdateListener([this](const ZUtil::TimeStep& step) { Update(step); }, 0, false, 1);
        LevelLayerEntity* layer = GetOwner();
        layer->SetCustomRenderStrategy(this);
        // Each activation starts from no offset.
        m_Offset.SetZero();
        const b2AABB view = layer->GetViewRect();
        // A view 20 wide with a Range of 0.1 allows an x offset from -1 to 1.
        m_MaximumOffset.Set((view.upperBound.x - view.lowerBound.x) * 0.5f * Range,
                            (view.upperBound.y - view.lowerBound.y) * 0.5f * Range);
        m_Active = true;
    }

    void DeviceRotationParallaxEffect::Update(const ZUtil::TimeStep& step)
    {
        b2Vec2 sensor(0.0f, 0.0f);
        const ZEngine::Application* application = GetApplication();
        // Without an application or a rotation sensor the tilt is zero, so the offset only decays
        // back toward rest.
        if (const ZEngine::SensorAverager* rotation = application ? application->GetRotationSensor() : nullptr)
        {
            const b2Vec3 value = rotation->GetValue();
            sensor.Set(value.x, value.y);
        }
        Step(step.GetDelta(), sensor);
    }

    void DeviceRotationParallaxEffect::Step(float delta, const b2Vec2& sensor)
    {
        // The pull back grows with the frame's delta, so the rate of return does not depend on the
        // frame rate.
        const float back = delta * ReturnRate;
        m_Offset.x = Return(m_Offset.x, back);
        m_Offset.y = Return(m_Offset.y, back);
        // The axes cross over: the sensor's y moves the layer along x with the opposite sign, and
        // the sensor's x moves it along y.
        m_Offset.x -= Sensitivity * sensor.y;
        m_Offset.y += Sensitivity * sensor.x;
        // Clamped after the tilt is added, so a strong tilt holds the offset at the limit.
        m_Offset.x = std::clamp(m_Offset.x, -m_MaximumOffset.x, m_MaximumOffset.x);
        m_Offset.y = std::clamp(m_Offset.y, -m_MaximumOffset.y, m_MaximumOffset.y);
        GetOwner()->SetOffset(m_Offset);
    }

    void DeviceRotationParallaxEffect::RenderLayer(ZRenderer::IRenderer& renderer, LevelLayerEntity& layer)
    {
        const CameraComponent* camera = layer.GetCamera();
        // Without a camera the layer is not drawn at all.
        if (!camera)
            return;
        renderer.SetScissorEnabled(false);
        const b2AABB view = camera->GetViewRect(&layer);
        camera->PushCameraTransform(renderer, &layer);
        ZUtil::IMatrixStack& projection = renderer.GetProjectionStack();
        // The projection push is nested inside the camera transform and popped before it, so the
        // pops undo the pushes in reverse order.
        projection.Push();
        // z by 0: the enlarged layer stays flat at depth 0.
        projection.Scale(1.0f + Range, 1.0f + Range, 0.0f);
        // Culled with the unscaled view: everything the enlarged drawing
        // can show is inside it.
        if (ZRenderer::RenderNodeTree* tree = layer.GetRenderNodeTree())
            tree->Render(view, renderer);
        projection.Pop();
        camera->PopCameraTransform(renderer);
    }
}
