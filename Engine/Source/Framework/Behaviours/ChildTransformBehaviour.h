#pragma once
#include "Framework/Behaviours/BehaviourComponent.h"
#include "Framework/SaveState/StateSaveable.h"
#include "ZUtil/Colour.h"

#include <box2d/b2_math.h>

#include <cstdint>
#include <vector>

namespace App
{
    class InstanceEntity;
    class LevelRuntime;

    // Makes its owner (the child) follow another object (the parent):
    // position as an offset turned and scaled with the parent, angle, scale,
    // z, tint, alpha, life and visibility, each channel switched on its own
    // ("ChildTransformBehaviour", on objects). The local values come from
    // the data or are measured from where the child stands (capture), and
    // are measured again when anyone else moves the child. A physics-driven
    // parent moves its children when its body is copied to it after each
    // sub-step, since the child follows within the parent's own setter.
    class ChildTransformBehaviour : public BehaviourComponent<InstanceEntity>, public StateSaveable
    {
    public:
        static constexpr int32_t SaveOrder = -1000;

        // Channel bits, then the automatic-update bits.
        enum Flags : uint32_t
        {
            Position = 0x1,
            IgnoreParentRotation = 0x2,
            IgnoreParentScale = 0x4,
            Rotation = 0x8,
            Scale = 0x10,
            ZIndex = 0x20,
            Colour = 0x40,
            Alpha = 0x80,
            Alive = 0x100,
            Visible = 0x200,
            CaptureOnNewParent = 0x400,
            ApplyOnChannelChange = 0x800,
            CaptureOnOwnChange = 0x1000,
            CaptureOnEnable = 0x2000,
            AutoUpdate = 0x3c00,
            // What SetChannels and GetChannels work on: alpha stays as the
            // data set it.
            SettableChannels = 0x37f,
            DefaultFlags = 0x3c39,
        };
        // The parent's changes that are applied, and the child's own that
        // are captured (InstanceChange bits).
        static constexpr uint32_t ParentChanges = 0xcee;
        static constexpr uint32_t OwnChanges = 0xc6c;

        ChildTransformBehaviour(Runtime* runtime, InstanceEntity* owner, SharedBehaviourData* data);

        // The set-up, once; EnsureActivated runs it now when it has not run.
        void Activate();
        void EnsureActivated() { Activate(); }
        bool IsActivated() const { return m_Initialised; }

        void SetParent(InstanceEntity* parent);
        InstanceEntity* GetParent() const { return m_Parent; }
        void SetEnabled(bool enabled);
        bool IsEnabled() const { return m_Enabled; }

        void SetChannels(uint32_t channels);
        uint32_t GetChannels() const { return m_Flags & SettableChannels; }
        uint32_t GetFlags() const { return m_Flags; }
        bool HasFlags(uint32_t bits) const { return (m_Flags & bits) != 0; }
        void SetAutoUpdate(bool on);
        uint32_t GetAutoUpdate() const { return m_Flags & AutoUpdate; }
        bool IsAutoUpdate() const { return (m_Flags & AutoUpdate) == AutoUpdate; }
        bool IsScreenSpace() const { return m_ScreenSpace; }

        void SetLocalPosition(const b2Vec2& position);
        void SetLocalRotation(float radians);
        void SetLocalScale(const b2Vec2& scale);
        void SetLocalZIndex(int32_t z);
        void SetLocalAlpha(float alpha);
        void SetLocalColour(const ZUtil::Colour<float>& colour);
        b2Vec2 GetLocalPosition() const { return m_LocalPosition; }
        float GetLocalRotation() const { return m_LocalRotation; }
        b2Vec2 GetLocalScale() const { return m_LocalScale; }
        int32_t GetLocalZIndex() const { return m_LocalZIndex; }
        float GetLocalAlpha() const { return m_LocalAlpha; }
        ZUtil::Colour<float> GetLocalColour() const { return m_LocalColour; }
        void ResetLocalTransform();

        // Writes the enabled channels to the child; nothing without a parent.
        void ApplyToChild() { ApplyChannels(m_Flags); }
        // Measures the local values of the enabled channels from the child
        // and parent as they stand; nothing without a parent.
        void CaptureFromWorld();

        // The child's child transform (made when it has none) following
        // parent on those channels; null when either is null.
        static ChildTransformBehaviour* Attach(InstanceEntity* parent, InstanceEntity* child, uint32_t channels);
        // Puts a new data-less object between this child and its parent,
        // placed on the parent; returns the pivot's child transform.
        ChildTransformBehaviour* InsertPivot();
        void CopyFrom(ChildTransformBehaviour& other);

        // The parent is saved as its place in the level's creation-ordered
        // list of objects (-1 for none).
        void SaveState(SaveStateWriter& writer, uint32_t mask) override;
        void RestoreState(SaveStateReader& reader, uint32_t mask) override;

    private:
        void ApplyChannels(uint32_t channels);
        void ListenToParent(InstanceEntity* parent);
        void OnParentChanged(const InstanceEntity* boundParent, uint32_t mask);
        void OnOwnerChanged(uint32_t mask);
        // The parent's position, through the two layers' screens when the
        // behaviour works in screen space.
        b2Vec2 ParentAnchor() const;
        InstanceEntity* FindNearestOfClasses();

        LevelRuntime* m_Level;
        bool m_Initialised = false;
        InstanceEntity* m_Parent = nullptr;
        bool m_Enabled = true;
        uint32_t m_Flags = DefaultFlags;
        bool m_ScreenSpace = false;
        b2Vec2 m_LocalPosition = b2Vec2(0.0f, 0.0f);
        int32_t m_LocalZIndex = 0;
        float m_LocalRotation = 0.0f;
        b2Vec2 m_LocalScale = b2Vec2(1.0f, 1.0f);
        float m_LocalAlpha = 1.0f;
        ZUtil::Colour<float> m_LocalColour = ZUtil::Colour<float>(1.0f, 1.0f, 1.0f, 1.0f);
        bool m_Applying = false;
        bool m_Loading = false;
        // The parents given a change listener so far.
        std::vector<InstanceEntity*> m_ListenedParents;
    };
}
