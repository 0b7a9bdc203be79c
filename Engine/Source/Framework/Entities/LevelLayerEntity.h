#pragma once
#include "Framework/Entities/Entity.h"
#include "Framework/Entities/PropertySet.h"
#include "Framework/Runtime/ComponentHolder.h"
#include "Framework/Runtime/MemObject.h"
#include "Framework/SaveState/StateSaveable.h"
#include "ZUtil/Colour.h"

#include <box2d/b2_collision.h>
#include <box2d/b2_math.h>

#include <memory>
#include <string>
#include <vector>

namespace ZRenderer
{
    class RenderNodeTree;
}

namespace ZUtil
{
    class BinaryReader;
}

namespace App
{
    class CameraComponent;
    class ILevelLayerCustomRenderStrategy;
    class LevelLayoutEntity;
    class LevelRuntime;
    class SharedBehaviourData;

    // One drawing plane of a layout: parallax (scroll factors, origin,
    // auto-scroll, offset, scale, pixel snapping), draw order and clipping
    // (z, scissor rectangle), pause, visibility, alpha and tint that its
    // objects multiply into theirs, and the render-node tree its objects are
    // culled in. A layer whose "mergeInto" names another gives its objects
    // to that layer's tree; a merge that would close a loop is refused.
    // Saves paused, visible, alpha, tint, offset and offset-unscaled.
    class LevelLayerEntity : public Entity, public MemObject, public StateSaveable, public ComponentHolder
    {
    public:
        static constexpr int32_t SaveOrder = -6000;
        static constexpr int32_t InitOrder = -7000;

        // Reads a layer record; the layout is the one its id names, else
        // the level's main layout.
        LevelLayerEntity(LevelRuntime* runtime, ZUtil::BinaryReader& reader);
        // A layer made at run time: null id, no properties, no behaviours.
        LevelLayerEntity(LevelRuntime* runtime, LevelLayoutEntity* layout);
        ~LevelLayerEntity() override;

        EntityId GetId() const override { return m_Id; }
        const PropertySet* GetProperties() const override { return &m_Properties; }
        // The layout's name, "/", and the layer's id ("/" and the id
        // without a layout).
        std::string GetName() const override;
        LevelRuntime* GetRuntime() const { return m_Runtime; }
        const std::vector<SharedBehaviourData*>& GetBehaviourData() const { return m_Behaviours; }

        b2Vec2 GetScrollFactor() const { return m_ScrollFactor; }
        b2Vec2 GetScrollOrigin() const { return m_ScrollOrigin; }
        b2Vec2 GetAutoScroll() const { return m_AutoScroll; }
        b2Vec2 GetOffset() const { return m_Offset; }
        float GetScale() const { return m_Scale; }
        int32_t GetZ() const { return m_Z; }
        float GetAlpha() const { return m_Alpha; }
        const ZUtil::Colour<float>& GetTint() const { return m_Tint; }
        bool IsPaused() const { return m_Paused; }
        bool IsVisible() const { return m_Visible; }
        bool IsPixelPerfect() const { return m_PixelPerfect; }
        bool IsScissored() const { return m_Scissor; }
        // Two corners in the layer's world coordinates.
        b2AABB GetScissorRect() const { return m_ScissorRect; }
        bool IsSpacedX() const { return m_SpaceX; }
        bool IsSpacedY() const { return m_SpaceY; }
        bool IsOffsetUnscaled() const { return m_OffsetUnscaled; }
        CameraComponent* GetCamera() const { return m_Camera; }
        LevelLayoutEntity* GetLayout() const { return m_Layout; }
        LevelLayerEntity* GetMergeTarget() const { return m_MergeTarget; }
        ILevelLayerCustomRenderStrategy* GetCustomRenderStrategy() const { return m_CustomRenderStrategy; }
        uint32_t GetSaveMask() const { return m_SaveMask; }

        // The tree of the last layer of the merge chain.
        ZRenderer::RenderNodeTree* GetRenderNodeTree() const;
        bool HasScreenReaders() const;
        bool HasLayerEffects() const;

        bool IsEffectivelyPaused() const;
        bool IsEffectivelyVisible() const;
        ZUtil::Colour<float> GetEffectiveTint() const;
        float GetEffectiveAlpha() const;
        b2Vec2 GetEffectiveOffset() const;
        float GetEffectiveScale() const;

        // Through the layer's camera; the input unchanged without one.
        b2Vec2 ScreenToWorld(const b2Vec2& point) const;
        b2Vec2 WorldToScreen(const b2Vec2& point) const;
        b2Vec2 WorldToViewport(const b2Vec2& point) const;
        b2Vec2 WorldToViewportScale(const b2Vec2& size) const;
        // The camera's view of this layer; the empty rectangle at the origin
        // without a camera.
        b2AABB GetViewRect() const;
        // Sound (SoundPlayback.cpp): the named sound set's samples, played
        // without a position of their own.
        bool LoadSoundSet(const std::string& name);
        int64_t PlaySound(const std::string& name, float volume, float pitch = 1.0f);

        void SetAlpha(float alpha) { m_Alpha = alpha; }
        void SetTint(const ZUtil::Colour<float>& tint) { m_Tint = tint; }
        void SetOffset(const b2Vec2& offset) { m_Offset = offset; }
        void SetOffset(float x, float y) { m_Offset.Set(x, y); }
        void SetOffsetX(float x) { m_Offset.x = x; }
        void SetOffsetY(float y) { m_Offset.y = y; }
        void SetPaused(bool paused) { m_Paused = paused; }
        void SetVisible(bool visible) { m_Visible = visible; }
        void SetPixelPerfect(bool pixelPerfect) { m_PixelPerfect = pixelPerfect; }
        void SetScale(float scale) { m_Scale = scale; }
        void SetScissor(bool scissor) { m_Scissor = scissor; }
        void SetScissorRect(const b2AABB& rect) { m_ScissorRect = rect; }
        void SetCamera(CameraComponent* camera) { m_Camera = camera; }
        void SetCustomRenderStrategy(ILevelLayerCustomRenderStrategy* strategy) { m_CustomRenderStrategy = strategy; }
        // Asks the level to sort its layers again when z changes.
        void SetZ(int32_t z);
        // Ascending z.
        static bool CompareZ(const LevelLayerEntity* a, const LevelLayerEntity* b) { return a->m_Z < b->m_Z; }

        void SaveState(SaveStateWriter& writer, uint32_t mask) override;
        void RestoreState(SaveStateReader& reader, uint32_t mask) override;

    private:
        void InitProperties();
        const LevelLayerEntity* GetLastOfMergeChain() const;

        LevelRuntime* m_Runtime;
        EntityId m_Id;
        PropertySet m_Properties;
        LevelLayoutEntity* m_Layout = nullptr;
        std::vector<SharedBehaviourData*> m_Behaviours;
        std::unique_ptr<ZRenderer::RenderNodeTree> m_RenderNodeTree;
        uint32_t m_SaveMask = 3;
        b2Vec2 m_ScrollFactor = b2Vec2(1.0f, 1.0f);
        b2Vec2 m_ScrollOrigin = b2Vec2(0.0f, 0.0f);
        b2Vec2 m_AutoScroll = b2Vec2(0.0f, 0.0f);
        bool m_SpaceX = false;
        bool m_SpaceY = false;
        bool m_Scissor = false;
        b2AABB m_ScissorRect;
        bool m_Paused = false;
        bool m_Visible = true;
        float m_Alpha = 1.0f;
        ZUtil::Colour<float> m_Tint = ZUtil::Colour<float>(1.0f, 1.0f, 1.0f, 1.0f);
        b2Vec2 m_Offset = b2Vec2(0.0f, 0.0f);
        bool m_OffsetUnscaled = false;
        int32_t m_Z = 0;
        float m_Scale = 1.0f;
        bool m_PixelPerfect = true;
        CameraComponent* m_Camera = nullptr;
        ILevelLayerCustomRenderStrategy* m_CustomRenderStrategy = nullptr;
        LevelLayerEntity* m_MergeTarget = nullptr;
    };
}
