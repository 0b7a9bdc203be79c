/*
 * Makes the owner object a camera and answers, per layer, where that layer is seen from and how
 * screen pixels map to world positions. The relative view rectangle is centred on the origin and
 * rebuilt from the screen size, the UI pixel scale and the effective zoom whenever one of these
 * changes. SetScreenSize runs on construction and on each resize; SetZoom runs on activation and
 * on restore. GetCameraPosition folds the layer's parallax, auto-scroll and offset into the
 * owner's position, and the conversions, view rectangle and render transform all add that position
 * to the relative rectangle. Each PushCameraTransform must be matched by PopCameraTransform on the
 * same renderer.
 */
#include "Framework/Components/CameraComponent.h"

#include "Framework/Entities/AlmostEqual.h"
#include "Framework/Entities/InstanceEntity.h"
#include "Framework/Entities/LevelLayerEntity.h"
#include "Framework/Entities/LevelLayoutEntity.h"
#include "Framework/Runtime/LevelRuntime.h"
#include "Framework/SaveState/SaveStateReader.h"
#include "Framework/SaveState/SaveStateWriter.h"
#include "ZLog/Log.h"
#include "ZRenderer/IRenderer.h"
#include "ZUtil/IMatrixStack.h"

#include <cmath>
#include <string>

namespace App
{
    namespace
    {
        // One axis of a layer's camera position.
        float LayerAxis(float position, float halfView, float mainSize, float layoutSize, float autoScroll,
                        float origin, float factor)
        {
            // With auto-scroll, the factor and origin are ignored: the camera's fraction of the
            // way across the main layout is mapped onto a strip autoScroll long, from halfView to
            // autoScroll - halfView.
            if (autoScroll > 0.0f)
            {
                // The layer's strip is crossed while the camera crosses the
                // main layout; a layout without size leaves it at its start.
                const float t = mainSize != 0.0f ? position / mainSize : 0.0f;
                // Negative or NaN fractions pin the view to the strip's start. Example: main size
                // 1000, position 250, halfView 160 and autoScroll 2000 give t 0.25 and 0.75 x 160
                // + 0.25 x 1840 = 580.
                if (!(t > 0.0f))
                    return halfView;
                if (t >= 1.0f)
                    return autoScroll - halfView;
                return (1.0f - t) * halfView + t * (autoScroll - halfView);
            }
            // Otherwise base is the layer's anchor: halfView at origin 0 and layoutSize - halfView
            // at origin 1. The factor blends the anchor with the camera position, where 1 follows
            // the camera and 0 stays fixed at base. Layout 1000, halfView 160, origin 0, factor
            // 0.5 and position 500 give 160 x 0.5 + 250 = 330.
            const float base = (layoutSize - halfView) * origin + (1.0f - origin) * halfView;
            return base * (1.0f - factor) + position * factor;
        }

        float Lerp(float a, float b, float t) { return a + (b - a) * t; }
    }

    CameraComponent::CameraComponent(LevelRuntime* runtime, InstanceEntity* entity)
        : Component<InstanceEntity>(runtime, entity), MemObject(runtime), StateSaveable(runtime, SaveOrder),
          m_Runtime(runtime)
    {
        // The view stays empty until SetScreenSize below fills it.
        m_View.lowerBound.SetZero();
        m_View.upperBound.SetZero();
        SetScreenSize(runtime->GetScreenSize());
        // Activation waits for the runtime's deferred calls at ActivateOrder, so the owner's save
        // mask, properties and layer are read there rather than here.
        runtime->AddDeferredCall([this] { Activate(); }, ActivateOrder);
    }

    void CameraComponent::Activate()
    {
        // Every later resize rebuilds the view rectangle.
        m_Runtime->AddScreenResizeListener([this](const b2Vec2& size) { SetScreenSize(size); }, ScreenResizeOrder);
        InstanceEntity* entity = GetOwner();
        SetSaveMask(entity->GetSaveMask());
        // The zoom property defaults to 1 and passes through SetZoom, so an unusable value is
        // refused like any other.
        SetZoom(entity->GetProperties()->GetFloat("zoom", 1.0f));
    }

    void CameraComponent::SetScreenSize(const b2Vec2& size)
    {
        m_ScreenSize = size;
        m_PixelScale = m_Runtime->GetUIScale();
        // Kept as an inverse so UpdateViewRect and the pixel snapping multiply instead of divide.
        m_InversePixelScale = 1.0f / m_PixelScale;
        UpdateViewRect();
    }

    void CameraComponent::SetZoom(float zoom)
    {
        const LevelLayerEntity* layer = GetOwner()->GetLayer();
        // A camera on a layer scaled by 2 with zoom 1 has an effective zoom of 2.
        const float effective = zoom * (layer ? layer->GetEffectiveScale() : 1.0f);
        // A zoom or layer scale of 0, below 0 or not a number would make the
        // view rectangle infinite or NaN, and it becomes the culling box of
        // every layer drawn through this camera.
        if (!(effective > 0.0f) || !std::isfinite(effective))
        {
            // Warns only on the first refusal for this camera.
            if (!m_WarnedBadZoom)
                ZLog::Log::GetInstance()->Write(ZLog::LOG_WARNING, "",
                                                "Camera " + GetDebugName() + " cannot use zoom " +
                                                    std::to_string(zoom) + " on a layer scaled to give " +
                                                    std::to_string(effective) + "; it keeps zoom " +
                                                    std::to_string(m_Zoom) + ".");
            m_WarnedBadZoom = true;
            return;
        }
        // The setting is stored even when the effective zoom is unchanged, so the saved value
        // follows the latest accepted call.
        m_Zoom = zoom;
        if (AlmostEqual(effective, m_EffectiveZoom))
            return;
        m_EffectiveZoom = effective;
        m_InverseEffectiveZoom = 1.0f / effective;
        UpdateViewRect();
    }

    void CameraComponent::UpdateViewRect()
    {
        // Half extents are half the screen divided by pixel scale and effective zoom: 640 x 360
        // pixels at pixel scale 2 and zoom 1 give a view from (-160, -90) to (160, 90).
        const float a = m_InversePixelScale * m_InverseEffectiveZoom;
        const float halfWidth = m_ScreenSize.x * 0.5f * a;
        const float halfHeight = m_ScreenSize.y * 0.5f * a;
        m_View.lowerBound.Set(-halfWidth, -halfHeight);
        m_View.upperBound.Set(halfWidth, halfHeight);
    }

    b2Vec2 CameraComponent::GetHalfViewSize() const
    {
        return b2Vec2((m_View.upperBound.x - m_View.lowerBound.x) * 0.5f,
                      (m_View.upperBound.y - m_View.lowerBound.y) * 0.5f);
    }

    b2Vec2 CameraComponent::GetCameraPosition(const LevelLayerEntity* layer) const
    {
        const b2Vec2 position = GetOwner()->GetPosition();
        if (!layer)
            return position;
        const b2Vec2 half = GetHalfViewSize();
        // A missing main layout or layer layout counts as size 0, which LayerAxis treats as the
        // strip's start.
        const LevelLayoutEntity* main = m_Runtime->GetMainLayout();
        const b2Vec2 mainSize = main ? main->GetSize() : b2Vec2(0.0f, 0.0f);
        const LevelLayoutEntity* layout = layer->GetLayout();
        const b2Vec2 layoutSize = layout ? layout->GetSize() : b2Vec2(0.0f, 0.0f);
        const b2Vec2 autoScroll = layer->GetAutoScroll();
        const b2Vec2 origin = layer->GetScrollOrigin();
        const b2Vec2 factor = layer->GetScrollFactor();

        b2Vec2 result(LayerAxis(position.x, half.x, mainSize.x, layoutSize.x, autoScroll.x, origin.x, factor.x),
                      LayerAxis(position.y, half.y, mainSize.y, layoutSize.y, autoScroll.y, origin.y, factor.y));
        const b2Vec2 offset = layer->GetEffectiveOffset();
        // Unscaled offsets are subtracted in world units; other offsets shrink with the zoom, so
        // an offset of 10 at effective zoom 2 moves the layer by 5.
        if (layer->IsOffsetUnscaled())
            result -= offset;
        else
            result -= m_InverseEffectiveZoom * offset;
        return result;
    }

    b2AABB CameraComponent::GetViewRect(const LevelLayerEntity* layer) const
    {
        const b2Vec2 centre = GetCameraPosition(layer);
        const b2Vec2 half = GetHalfViewSize();
        b2AABB rect;
        rect.lowerBound = centre - half;
        rect.upperBound = centre + half;
        return rect;
    }

    void CameraComponent::PushCameraTransform(ZRenderer::IRenderer& renderer, const LevelLayerEntity* layer) const
    {
        // The projection covers only the relative view; the camera position goes into the view
        // stack below.
        renderer.PushOrthographic(m_View.lowerBound.x, m_View.upperBound.x, m_View.lowerBound.y, m_View.upperBound.y,
                                  -100.0f, 100.0f);
        b2Vec2 position = GetCameraPosition(layer);
        // With no layer, or a pixel-perfect one, the position snaps to the pixel grid: pixel scale
        // 2 and x 10.3 give round(20.6) / 2 = 10.5.
        if (!layer || layer->IsPixelPerfect())
        {
            // Half away from zero, as std::round does.
            position.x = std::round(position.x * m_PixelScale) * m_InversePixelScale;
            position.y = std::round(position.y * m_PixelScale) * m_InversePixelScale;
        }
        // Both the view and model stacks are pushed, so PopCameraTransform restores what the
        // caller had.
        ZUtil::IMatrixStack& view = renderer.GetViewStack();
        view.Push();
        view.LoadIdentity();
        view.Translate(-position.x, -position.y, 0.0f);
        ZUtil::IMatrixStack& model = renderer.GetModelStack();
        model.Push();
        model.LoadIdentity();
    }

    void CameraComponent::PopCameraTransform(ZRenderer::IRenderer& renderer) const
    {
        // Undoes the three pushes made by PushCameraTransform.
        renderer.PopProjection();
        renderer.GetModelStack().Pop();
        renderer.GetViewStack().Pop();
    }

    b2Vec2 CameraComponent::ScreenToWorld(const b2Vec2& pixels, const LevelLayerEntity* layer) const
    {
        const b2Vec2 c = GetCameraPosition(layer);
        const b2Vec2 lo = m_View.lowerBound, hi = m_View.upperBound;
        // The pixel's fraction of the screen is interpolated across the view: screen 640, view
        // -160 to 160 and pixel 480 give 0.75, so c.x + 80. A zero screen size maps to the view's
        // lower edge.
        const float x = m_ScreenSize.x != 0.0f ? c.x + Lerp(lo.x, hi.x, pixels.x / m_ScreenSize.x) : c.x + lo.x;
        const float y = m_ScreenSize.y != 0.0f ? c.y + Lerp(lo.y, hi.y, pixels.y / m_ScreenSize.y) : c.y + lo.y;
        return b2Vec2(x, y);
    }

    b2Vec2 CameraComponent::WorldToScreen(const b2Vec2& world, const LevelLayerEntity* layer) const
    {
        const b2Vec2 c = GetCameraPosition(layer);
        const b2Vec2 lo = m_View.lowerBound, hi = m_View.upperBound;
        // Inverse of ScreenToWorld; a degenerate view returns 0 on that axis.
        const float x = lo.x != hi.x ? m_ScreenSize.x * (world.x - c.x - lo.x) / (hi.x - lo.x) : 0.0f;
        const float y = lo.y != hi.y ? m_ScreenSize.y * (world.y - c.y - lo.y) / (hi.y - lo.y) : 0.0f;
        return b2Vec2(x, y);
    }

    b2Vec2 CameraComponent::WorldToViewport(const b2Vec2& world, const LevelLayerEntity* layer) const
    {
        const b2Vec2 c = GetCameraPosition(layer);
        const b2Vec2 lo = m_View.lowerBound, hi = m_View.upperBound;
        // Same mapping as WorldToScreen, but as a fraction of the view: 0 at the lower edge and 1
        // at the upper.
        const float x = lo.x != hi.x ? (world.x - c.x - lo.x) / (hi.x - lo.x) : 0.0f;
        const float y = lo.y != hi.y ? (world.y - c.y - lo.y) / (hi.y - lo.y) : 0.0f;
        return b2Vec2(x, y);
    }

    b2Vec2 CameraComponent::WorldToViewportScale(const b2Vec2& size) const
    {
        const b2Vec2 lo = m_View.lowerBound, hi = m_View.upperBound;
        // A length rather than a point, so no camera position is involved: 80 units across a
        // 320-wide view are 0.25.
        const float x = lo.x != hi.x ? size.x / (hi.x - lo.x) : 0.0f;
        const float y = lo.y != hi.y ? size.y / (hi.y - lo.y) : 0.0f;
        return b2Vec2(x, y);
    }

    void CameraComponent::SaveState(SaveStateWriter& writer, uint32_t mask)
    {
        // Writes only the zoom setting, and only when the mask overlaps the owner's; RestoreState
        // applies the same test, so reads stay aligned with writes.
        if (mask & GetOwner()->GetSaveMask())
            writer.WriteFloat(m_Zoom);
    }

    void CameraComponent::RestoreState(SaveStateReader& reader, uint32_t mask)
    {
        if (!(mask & GetOwner()->GetSaveMask()))
            return;
        float zoom = m_Zoom;
        // A failed read keeps the current zoom, and a successful one still goes through SetZoom's
        // checks.
        if (reader.ReadFloat(zoom))
            SetZoom(zoom);
    }
}
