#pragma once
#include "Framework/Runtime/Component.h"
#include "Framework/Runtime/MemObject.h"
#include "Framework/SaveState/StateSaveable.h"

#include <box2d/b2_collision.h>
#include <box2d/b2_math.h>

#include <cstdint>

namespace ZRenderer
{
    class IRenderer;
}

namespace App
{
    class InstanceEntity;
    class LevelLayerEntity;
    class LevelRuntime;

    // Turns an object into a camera: the object's position is what it looks
    // at, the screen size and the UI scale give the size of the visible
    // world, and the zoom scales it. For each layer seen through it the
    // camera works out the layer's own position (parallax, auto-scroll
    // across a long layer, offsets), the visible rectangle, the render
    // transform (optionally snapped to pixels) and the conversions between
    // screen pixels (y up) and world positions.
    //
    // The view rectangle feeds the render-node trees' culling boxes, so it
    // is kept finite: a zoom whose effective value is not a positive finite
    // number is refused with one warning and the previous zoom stays. Saves
    // the zoom setting.
    class CameraComponent : public Component<InstanceEntity>, public MemObject, public StateSaveable
    {
    public:
        static constexpr int32_t ActivateOrder = -5000;
        static constexpr int32_t SaveOrder = -5000;
        static constexpr int32_t ScreenResizeOrder = -3000;

        CameraComponent(LevelRuntime* runtime, InstanceEntity* entity);

        // The screen in pixels; the pixel scale follows the level's UI scale.
        void SetScreenSize(const b2Vec2& size);
        void SetZoom(float zoom);
        // The zoom times the scale of the camera's layer.
        float GetZoom() const { return m_EffectiveZoom; }
        float GetZoomSetting() const { return m_Zoom; }
        float GetPixelScale() const { return m_PixelScale; }
        float GetInversePixelScale() const { return m_InversePixelScale; }
        b2Vec2 GetScreenSize() const { return m_ScreenSize; }
        b2Vec2 GetHalfViewSize() const;
        // The view rectangle around the camera position (x0, y0, x1, y1).
        const b2AABB& GetRelativeViewRect() const { return m_View; }

        // Where the camera stands for the layer (the object's position
        // without one).
        b2Vec2 GetCameraPosition(const LevelLayerEntity* layer) const;
        b2AABB GetViewRect(const LevelLayerEntity* layer) const;
        void PushCameraTransform(ZRenderer::IRenderer& renderer, const LevelLayerEntity* layer) const;
        void PopCameraTransform(ZRenderer::IRenderer& renderer) const;

        b2Vec2 ScreenToWorld(const b2Vec2& pixels, const LevelLayerEntity* layer) const;
        b2Vec2 WorldToScreen(const b2Vec2& world, const LevelLayerEntity* layer) const;
        b2Vec2 WorldToViewport(const b2Vec2& world, const LevelLayerEntity* layer) const;
        b2Vec2 WorldToViewportScale(const b2Vec2& size) const;

        void SaveState(SaveStateWriter& writer, uint32_t mask) override;
        void RestoreState(SaveStateReader& reader, uint32_t mask) override;

    private:
        void Activate();
        void UpdateViewRect();

        LevelRuntime* m_Runtime;
        float m_PixelScale = 1.0f;
        float m_InversePixelScale = 1.0f;
        b2Vec2 m_ScreenSize = b2Vec2(0.0f, 0.0f);
        b2AABB m_View;
        float m_Zoom = 1.0f;
        float m_EffectiveZoom = 1.0f;
        float m_InverseEffectiveZoom = 1.0f;
        bool m_WarnedBadZoom = false;
    };
}
