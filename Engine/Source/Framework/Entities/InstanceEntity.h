#pragma once
#include "Framework/Entities/Entity.h"
#include "Framework/Entities/InstanceChange.h"
#include "Framework/Entities/InstanceState.h"
#include "Framework/Runtime/ComponentHolder.h"
#include "Framework/Runtime/ListenerMap.h"
#include "Framework/Runtime/MemObject.h"
#include "Framework/SaveState/StateSaveable.h"
#include "ZUtil/Colour.h"

#include <box2d/b2_collision.h>
#include <box2d/b2_math.h>

#include <functional>
#include <string>

class b2Body;

namespace ZUtil
{
    class BinaryReader;
}

namespace App
{
    class ActletMatrixComponent;
    class Animation;
    class AnimationSet;
    class CameraComponent;
    class ClassEntity;
    class LevelLayerEntity;
    class LevelRuntime;
    class ParticleEffectComponent;
    class PhysicsComponent;
    class ProjectRuntime;
    class SharedObjectData;
    class SpriteComponent;
    class TextComponent;

    // One object placed in a level: a transform (position, half size,
    // scale, angle), draw order, pause, visibility, life, alpha and tint, on
    // one layer, with at most one built-in component of each kind and any
    // number of behaviours made from its data. Components and behaviours
    // hear of every change through ordered change listeners and a mask of
    // InstanceChange bits; changes of the transform below 100 units in the
    // last place are ignored. Saves its 64-byte state block as one record;
    // restoring it tells nobody but moves the bounds.
    //
    // Spread over files by concern: construction and set-up here, state,
    // listeners and saving in InstanceEntityState.cpp.
    class InstanceEntity : public Entity, public MemObject, public StateSaveable, public ComponentHolder
    {
    public:
        static constexpr int32_t SaveOrder = -4000;
        static constexpr int32_t InitOrder = -6000;

        using ChangeCallback = std::function<void(const uint32_t&)>;

        // The built-in component the data's type id selects (besides
        // physics), in the order the ids are tried: 1, 3, 5, 7, 4.
        enum class BuiltInComponent
        {
            None,
            Sprite,
            Text,
            ParticleEffect,
            ActletMatrix,
            Camera,
        };
        // What the "physics" property and the type id ask for.
        enum class PhysicsChoice
        {
            None,
            // From the physics properties (the factory's flag false).
            FromProperties,
            // A type-6 object's own body (the flag true).
            TypeSix,
        };
        static BuiltInComponent ChooseBuiltInComponent(uint64_t typeId, bool renderless);
        static PhysicsChoice ChoosePhysics(uint64_t typeId, const std::string& physicsProperty);

        // A placed object of the level file: its shared object data, then
        // its layer's id.
        InstanceEntity(LevelRuntime* runtime, ZUtil::BinaryReader& reader);
        // A run-time copy of source's data and class (none without a source)
        // on layer, else on the source's layer. The state comes from the
        // data, not from the source.
        InstanceEntity(LevelRuntime* runtime, InstanceEntity* source, LevelLayerEntity* layer);
        // A run-time object of a class.
        InstanceEntity(LevelRuntime* runtime, ClassEntity* classEntity, LevelLayerEntity* layer);

        EntityId GetId() const override { return m_Id; }
        const PropertySet* GetProperties() const override;
        // The layer's name, "/" and the id (0 for objects made at run time).
        std::string GetName() const override;

        b2Vec2 GetPosition() const { return b2Vec2(m_State.x, m_State.y); }
        float GetX() const { return m_State.x; }
        float GetY() const { return m_State.y; }
        float GetAngle() const { return m_State.angle; }
        // Sine and cosine.
        b2Vec2 GetAngleSinCos() const { return b2Vec2(m_State.sine, m_State.cosine); }
        b2Vec2 GetHalfSize() const { return b2Vec2(m_State.halfWidth, m_State.halfHeight); }
        float GetHalfWidth() const { return m_State.halfWidth; }
        float GetHalfHeight() const { return m_State.halfHeight; }
        b2Vec2 GetScaledHalfSize() const { return b2Vec2(GetScaledHalfWidth(), GetScaledHalfHeight()); }
        float GetScaledHalfWidth() const { return m_State.scaleX * m_State.halfWidth; }
        float GetScaledHalfHeight() const { return m_State.scaleY * m_State.halfHeight; }
        b2Vec2 GetScale() const { return b2Vec2(m_State.scaleX, m_State.scaleY); }
        float GetScaleX() const { return m_State.scaleX; }
        float GetScaleY() const { return m_State.scaleY; }
        int32_t GetZ() const { return m_State.z; }
        float GetAlpha() const { return m_State.alpha; }
        ZUtil::Colour<float> GetTint() const;
        bool IsPaused() const { return m_State.paused != 0; }
        bool IsVisible() const { return m_State.visible != 0; }
        bool IsAlive() const { return m_State.alive != 0; }
        // Left, bottom (lower bound), right, top (upper bound) of the
        // rotated, scaled box.
        const b2AABB& GetBounds() const { return m_Bounds; }
        uint32_t GetSaveMask() const { return m_SaveMask; }
        const InstanceState& GetState() const { return m_State; }

        // Paused, or dead when deadCounts, or on an effectively paused layer.
        bool IsEffectivelyPaused(bool deadCounts) const;
        // Alive, visible and on an effectively visible layer.
        bool IsEffectivelyVisible() const;
        ZUtil::Colour<float> GetEffectiveTint() const;
        // The colour renderers draw with: the effective tint, its alpha
        // times the instance's alpha.
        ZUtil::Colour<float> GetEffectiveColour() const;
        float GetEffectiveAlpha() const;

        void SetPaused(bool paused);
        void SetVisible(bool visible);
        void SetPosition(float x, float y);
        void SetPosition(const b2Vec2& position) { SetPosition(position.x, position.y); }
        void SetX(float x) { SetPosition(x, m_State.y); }
        void SetY(float y) { SetPosition(m_State.x, y); }
        void SetAngle(float radians);

        // Sound (SoundPlayback.cpp): the named sound set's samples, played
        // at the instance's position. The attenuated forms scale the volume
        // by how far the point (the instance's own position by default) is
        // from the middle of the layer's view.
        bool LoadSoundSet(const std::string& name);
        int64_t PlaySound(const std::string& name, float volume, float pitch);
        int64_t PlaySoundAttenuated(const std::string& name, float volume);
        int64_t PlaySoundAttenuatedAt(const std::string& name, float volume, float x, float y);
        void SetPositionAndAngle(float x, float y, float radians);
        void SetHalfSize(float halfWidth, float halfHeight);
        void SetHalfSize(const b2Vec2& halfSize) { SetHalfSize(halfSize.x, halfSize.y); }
        void SetHalfWidth(float halfWidth) { SetHalfSize(halfWidth, m_State.halfHeight); }
        void SetHalfHeight(float halfHeight) { SetHalfSize(m_State.halfWidth, halfHeight); }
        void SetScale(float x, float y);
        void SetScale(const b2Vec2& scale) { SetScale(scale.x, scale.y); }
        void SetScale(float uniform) { SetScale(uniform, uniform); }
        void SetScaleX(float x) { SetScale(x, m_State.scaleY); }
        void SetScaleY(float y) { SetScale(m_State.scaleX, y); }
        void SetZ(int32_t z);
        // 384 (alive, killed) on dying, 640 (alive, revived) on reviving.
        void SetAlive(bool alive);
        void SetAlpha(float alpha);
        void SetTint(const ZUtil::Colour<float>& tint);
        // Centre and half size (divided by the scale) from a rectangle.
        void SetFromRect(float left, float bottom, float right, float top);
        // Centre from a rectangle, and the scale that makes the half size
        // match it; an axis whose half size is 0 keeps its scale.
        void SetBounds(const b2AABB& rect);

        void AddChangeListener(ChangeCallback callback, int32_t order, uint32_t mask);
        void AddKilledListener(ChangeCallback callback, int32_t order);
        void AddRevivedListener(ChangeCallback callback, int32_t order);
        // Moves the bounds for geometry bits; then, when notify, tells the
        // listeners whose mask shares a bit with mask.
        void NotifyChanged(bool notify, uint32_t mask);

        // The built-in slots; null when empty. The components themselves
        // arrive with their own changes.
        CameraComponent* GetCameraComponent() const { return m_Camera; }
        SpriteComponent* GetSpriteComponent() const { return m_Sprite; }
        TextComponent* GetTextComponent() const { return m_Text; }
        ParticleEffectComponent* GetParticleEffectComponent() const { return m_ParticleEffect; }
        ActletMatrixComponent* GetActletMatrixComponent() const { return m_ActletMatrix; }
        PhysicsComponent* GetPhysicsComponent() const { return m_Physics; }
        // A physics component around a body built elsewhere (the level's
        // static collision bodies), in the physics slot.
        PhysicsComponent* CreatePhysicsComponent(b2Body* body);

        SharedObjectData* GetSharedObjectData() const { return m_Data; }
        ClassEntity* GetClassEntity() const { return m_Class; }
        EntityId GetClassId() const;
        LevelLayerEntity* GetLayer() const { return m_Layer; }
        LevelRuntime* GetRuntime() const { return m_Runtime; }
        ProjectRuntime* GetProjectRuntime() const;
        AnimationSet* GetAnimationSet() const { return m_AnimationSet; }
        // The animation set's lookups; null without a set.
        Animation* FindAnimationById(const EntityId& id) const;
        Animation* FindAnimationByName(const std::string& name) const;
        // The animation whose id "defaultAnimation" holds, else the set's
        // animation of the null id.
        Animation* GetDefaultAnimation() const;

        void SaveState(SaveStateWriter& writer, uint32_t mask) override;
        void RestoreState(SaveStateReader& reader, uint32_t mask) override;

    private:
        void Construct();
        void CreateComponents();
        void InitProperties();
        // The full box after a change of angle, half size or scale; a move
        // alone shifts the box by the half extents kept from then.
        void ComputeBounds();
        void MoveBounds();
        void SetTintChannels(const ZUtil::Colour<float>& tint);

        LevelRuntime* m_Runtime;
        EntityId m_Id;
        SharedObjectData* m_Data = nullptr;
        ClassEntity* m_Class = nullptr;
        LevelLayerEntity* m_Layer = nullptr;
        AnimationSet* m_AnimationSet = nullptr;
        uint32_t m_SaveMask = 3;
        // Every setter touches all three: the listeners' hot part (at their
        // end), the bounds and the state's position lie together.
        ListenerMap<uint32_t> m_ChangeListeners;
        b2AABB m_Bounds;
        b2Vec2 m_BoundsHalfExtent = b2Vec2(0.0f, 0.0f);
        InstanceState m_State;
        CameraComponent* m_Camera = nullptr;
        SpriteComponent* m_Sprite = nullptr;
        TextComponent* m_Text = nullptr;
        ParticleEffectComponent* m_ParticleEffect = nullptr;
        ActletMatrixComponent* m_ActletMatrix = nullptr;
        PhysicsComponent* m_Physics = nullptr;
    };
}
