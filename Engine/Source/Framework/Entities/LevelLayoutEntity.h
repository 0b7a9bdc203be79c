#pragma once
#include "Framework/Entities/Entity.h"
#include "Framework/Entities/PropertySet.h"
#include "Framework/Runtime/ComponentHolder.h"
#include "Framework/Runtime/MemObject.h"
#include "Framework/SaveState/StateSaveable.h"

#include <box2d/b2_collision.h>
#include <box2d/b2_math.h>

#include <string>
#include <vector>

namespace ZUtil
{
    class BinaryReader;
}

namespace App
{
    class CameraComponent;
    class LevelRuntime;
    class SharedBehaviourData;

    // A screen's worth of level (the play field, a menu, an overlay): its
    // size, pause, visibility, alpha, offset and scale, which its layers
    // combine with their own, its behaviours and the level file it came
    // from. Saves paused, visible and alpha.
    class LevelLayoutEntity : public Entity, public MemObject, public StateSaveable, public ComponentHolder
    {
    public:
        static constexpr int32_t SaveOrder = -6000;
        static constexpr int32_t InitOrder = -8000;

        // Reads a layout record and queues its set-up.
        LevelLayoutEntity(LevelRuntime* runtime, ZUtil::BinaryReader& reader);

        EntityId GetId() const override { return m_Id; }
        const PropertySet* GetProperties() const override { return &m_Properties; }
        // The id in decimal; layers and objects build their names on it.
        std::string GetName() const override { return m_Id.ToString(); }
        // The "name" property.
        const std::string& GetLayoutName() const { return m_LayoutName; }
        // The lo-fi file when there is one and the application runs in low
        // fidelity.
        std::string GetLevelFileName() const;
        // Sound (SoundPlayback.cpp), as for layers.
        bool LoadSoundSet(const std::string& name);
        int64_t PlaySound(const std::string& name, float volume, float pitch = 1.0f);
        LevelRuntime* GetRuntime() const { return m_Runtime; }
        const std::vector<SharedBehaviourData*>& GetBehaviourData() const { return m_Behaviours; }

        b2Vec2 GetSize() const { return b2Vec2(m_Width, m_Height); }
        b2Vec2 GetScaledSize() const { return b2Vec2(m_Width * m_Scale, m_Height * m_Scale); }
        float GetScaledWidth() const { return m_Width * m_Scale; }
        float GetScaledHeight() const { return m_Height * m_Scale; }
        float GetAlpha() const { return m_Alpha; }
        b2Vec2 GetOffset() const { return m_Offset; }
        float GetScale() const { return m_Scale; }
        uint32_t GetSaveMask() const { return m_SaveMask; }
        bool IsPaused() const { return m_Paused; }
        bool IsVisible() const { return m_Visible; }
        CameraComponent* GetCamera() const { return m_Camera; }
        // The main camera's view; the empty rectangle at the origin without one.
        b2AABB GetViewRect() const;
        // Through the main camera without a layer's parallax; the input
        // unchanged without one.
        b2Vec2 ScreenToWorld(const b2Vec2& point) const;
        b2Vec2 WorldToScreen(const b2Vec2& point) const;

        void SetAlpha(float alpha) { m_Alpha = alpha; }
        void SetOffset(const b2Vec2& offset) { m_Offset = offset; }
        void SetOffsetX(float x) { m_Offset.x = x; }
        void SetOffsetY(float y) { m_Offset.y = y; }
        void SetPaused(bool paused) { m_Paused = paused; }
        void SetSize(const b2Vec2& size) { SetSize(size.x, size.y); }
        void SetSize(float width, float height)
        {
            m_Width = width;
            m_Height = height;
        }
        void SetWidth(float width) { m_Width = width; }
        void SetHeight(float height) { m_Height = height; }
        void SetVisible(bool visible) { m_Visible = visible; }

        void SaveState(SaveStateWriter& writer, uint32_t mask) override;
        void RestoreState(SaveStateReader& reader, uint32_t mask) override;

    private:
        void InitProperties();

        LevelRuntime* m_Runtime;
        EntityId m_Id;
        PropertySet m_Properties;
        std::string m_LevelFileName;
        std::string m_LoFiLevelFileName;
        std::vector<SharedBehaviourData*> m_Behaviours;
        std::string m_LayoutName;
        uint32_t m_SaveMask = 3;
        float m_Width = 0.0f;
        float m_Height = 0.0f;
        bool m_Paused = false;
        bool m_Visible = true;
        float m_Alpha = 1.0f;
        b2Vec2 m_Offset = b2Vec2(0.0f, 0.0f);
        float m_Scale = 1.0f;
        CameraComponent* m_Camera = nullptr;
    };
}
