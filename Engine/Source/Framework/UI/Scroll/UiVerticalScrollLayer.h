#pragma once
#include "Framework/Behaviours/BehaviourComponent.h"
#include "Framework/Entities/LevelLayerEntity.h"
#include "ZRenderer/IRenderNodeDelegate.h"
#include "ZUtil/Colour.h"

#include <box2d/b2_collision.h>
#include <box2d/b2_math.h>

#include <cstdint>
#include <memory>

namespace ZRenderer
{
    class IBuffer;
    class IDrawCall;
    class IStandardMaterial;
    class RenderNode;
    template <class T>
    class FlatBuffer;
    template <class T>
    class FlatVertexBuffer;
    struct VertexPosCol;
}

namespace ZUtil
{
    class TimeStep;
}

namespace App
{
    class InputHelper;
    class UiScreenManager;

    // Turns a layer into a scrolling window: the layer's content, longer
    // than a fixed window rectangle, moves under it. Drags that start inside
    // the window scroll it (optionally touchpad drags and the direction
    // actions too); a released drag runs on with friction; past either end
    // the content stretches elastically (never more than half a window) and
    // springs back; a thin rounded bar fades in when scrolling starts and
    // out two seconds later. Scrolls along x when "horizontal" is set.
    //
    // Buttons of the layer clip their hit rectangle to GetVisibleRect and
    // ask ScrollTo to bring a newly focused button into view.
    //
    // Drawing the bar is in UiVerticalScrollLayerBar.cpp.
    class UiVerticalScrollLayer : public BehaviourComponent<LevelLayerEntity>, public ZRenderer::IRenderNodeDelegate
    {
    public:
        static constexpr uint32_t BarVertexCount = 34;
        static constexpr uint32_t BarIndexCount = 45;
        // The bar fades in, stays, fades out (seconds) and is then gone.
        static constexpr float BarFadeInSeconds = 0.1f;
        static constexpr float BarShownSeconds = 2.0f;
        static constexpr float BarFadeOutSeconds = 0.5f;
        static constexpr float BarGoneAfter = BarShownSeconds + BarFadeOutSeconds;

        UiVerticalScrollLayer(Runtime* runtime, LevelLayerEntity* owner, SharedBehaviourData* data);
        ~UiVerticalScrollLayer() override;

        // The window in the layer's content coordinates at its current
        // offset (left, bottom) - (right, top).
        b2AABB GetVisibleRect() const;
        // Scrolls so that point (content coordinates) is centred in the
        // window as far as the content allows: at once for duration <= 0,
        // else eased over duration seconds.
        void ScrollTo(const b2Vec2& point, float duration);
        float GetScrollOffset() const { return m_Offset; }
        // No animation, no clamping.
        void SetScrollOffset(float offset) { m_Offset = offset; }
        float GetBoundsMin() const { return m_BoundsMin; }
        float GetBoundsMax() const { return m_BoundsMax; }
        // A value within 100 units in the last place of the current one is
        // ignored.
        void SetBoundsMin(float value);
        void SetBoundsMax(float value);

        float GetMaxScroll() const { return m_MaxScroll; }
        // The offset change of the last drag step, applied once per update
        // after the release.
        float GetVelocity() const { return m_Velocity; }
        bool IsDragging() const { return m_Dragging; }
        bool IsAnimating() const { return m_Animating; }
        // Seconds since the bar was last revealed; negative while it fades in.
        float GetBarTimer() const { return m_BarTimer; }
        // The bar's alpha at the current bar timer (0 once it is gone).
        float GetBarAlpha() const;
        // The window's length along the scroll axis.
        float GetViewExtent() const;
        // The offset the layer is drawn at: the offset through the elastic
        // ends, whole units.
        float GetDisplayedOffset() const;

        void Render(ZRenderer::IRenderer& renderer) override;

    private:
        void Activate();
        void Update(const ZUtil::TimeStep& step);
        void OnScreenResized();
        void ReadWindow();
        // Swaps a pair of window edges given the wrong way round, with one
        // warning naming the keys.
        void OrderEdges(const char* minKey, const char* maxKey, float& min, float& max);
        void UpdateMaxScroll();
        void ApplyOffset(float displayed);
        void RevealScrollBar();
        void StopDrag();
        // Follows the dragged pointer or touch; false when the drag ended.
        bool FollowDrag();
        // Looks for a press that starts a drag; true when one did.
        bool StartDrag();
        void MoveFreely(float dt);
        void CreateBarDrawing();
        void FillBarVertices(float x0, float y0, float x1, float y1);

        InputHelper* m_InputHelper = nullptr;
        UiScreenManager* m_ScreenManager = nullptr;

        float m_BoundsMin = 0.0f;
        float m_BoundsMax = 0.0f;
        float m_ScreenXMin = 0.0f;
        float m_ScreenXMax = 0.0f;
        float m_ScreenYMin = 0.0f;
        float m_ScreenYMax = 0.0f;
        bool m_Horizontal = false;
        bool m_ResetOnPause = true;
        bool m_ShowScrollBar = true;
        bool m_ScrollFromInput = false;
        float m_ScrollBarPosition = 1.0f;
        ZUtil::Colour<unsigned char> m_BarColour = ZUtil::Colour<unsigned char>(0, 0, 0, 255);
        ZUtil::Colour<unsigned char> m_BarBorderColour = ZUtil::Colour<unsigned char>(255, 255, 255, 255);

        float m_MaxScroll = 0.0f;
        float m_Offset = 0.0f;
        float m_Velocity = 0.0f;

        bool m_Dragging = false;
        bool m_ThresholdPending = false;
        int32_t m_PointerSlot = -1;
        int32_t m_TouchSlot = -1;
        b2Vec2 m_DragStart{0.0f, 0.0f};
        b2Vec2 m_DragLast{0.0f, 0.0f};

        bool m_Animating = false;
        float m_AnimationElapsed = 0.0f;
        float m_AnimationDuration = 0.0f;
        float m_AnimationFrom = 0.0f;
        float m_AnimationTo = 0.0f;

        float m_BarTimer = 0.0f;
        bool m_WarnedEdges = false;

        // Released in the reverse of this order: rim draw call, rim material,
        // fill draw call, fill material, indices, vertices, render node.
        std::unique_ptr<ZRenderer::RenderNode> m_RenderNode;
        std::unique_ptr<ZRenderer::FlatVertexBuffer<ZRenderer::VertexPosCol>> m_BarVertices;
        std::unique_ptr<ZRenderer::FlatBuffer<unsigned short>> m_BarIndices;
        std::unique_ptr<ZRenderer::IStandardMaterial> m_FillMaterial;
        std::unique_ptr<ZRenderer::IDrawCall> m_FillDrawCall;
        std::unique_ptr<ZRenderer::IStandardMaterial> m_RimMaterial;
        std::unique_ptr<ZRenderer::IDrawCall> m_RimDrawCall;
    };
}
