/*
 * Ties the owner instance (the child) to a parent instance through stored local values: its
 * position, rotation, scale, z index, tint, alpha, alive and visible state are derived from the
 * parent's channel by channel. Activation runs as a deferred call of the level runtime. It reads
 * the properties, picks a parent (the "parent" id, else the nearest instance of "parentClass"),
 * and either captures the local values from the current world state or calls ApplyToChild. From
 * then on, parent changes re-apply and owner changes may re-capture. m_Applying (held by FlagScope
 * while ApplyChannels writes to the child) and m_Loading (held between save-state pre-load and
 * post-load) stop these listeners from feeding back into each other.
 */
#include "Framework/Behaviours/ChildTransformBehaviour.h"

#include "Framework/Entities/ClassEntity.h"
#include "Framework/Entities/InstanceChange.h"
#include "Framework/Entities/InstanceEntity.h"
#include "Framework/Entities/LevelLayerEntity.h"
#include "Framework/Runtime/LevelRuntime.h"
#include "Framework/SaveState/SaveStateManager.h"
#include "Framework/SaveState/SaveStateReader.h"
#include "Framework/SaveState/SaveStateWriter.h"
#include "ZLog/Log.h"
#include "ZUtil/SaturatingInt.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace App
{
    namespace
    {
        // Sets a flag for the length of a scope and puts the old value back.
        class FlagScope
        {
        public:
            // The old value is put back rather than false, so a nested scope leaves the flag set
            // until the outermost scope ends.
            explicit FlagScope(bool& flag) : m_Flag(flag), m_Old(flag) { m_Flag = true; }
            ~FlagScope() { m_Flag = m_Old; }
            FlagScope(const FlagScope&) = delete;
            FlagScope& operator=(const FlagScope&) = delete;

        private:
            bool& m_Flag;
            bool m_Old;
        };

        // Channel by channel, for example (1, 0.5, 1, 1) times (0.5, 0.5, 1, 0.8) gives (0.5,
        // 0.25, 1, 0.8).
        ZUtil::Colour<float> Multiply(const ZUtil::Colour<float>& x, const ZUtil::Colour<float>& y)
        {
            return ZUtil::Colour<float>(x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a);
        }

        // x / y channel by channel; a zero channel of y keeps kept's.
        ZUtil::Colour<float> Divide(const ZUtil::Colour<float>& x, const ZUtil::Colour<float>& y,
                                    const ZUtil::Colour<float>& kept)
        {
            return ZUtil::Colour<float>(y.r != 0.0f ? x.r / y.r : kept.r, y.g != 0.0f ? x.g / y.g : kept.g,
                                        y.b != 0.0f ? x.b / y.b : kept.b, y.a != 0.0f ? x.a / y.a : kept.a);
        }
    }

    ChildTransformBehaviour::ChildTransformBehaviour(Runtime* runtime, InstanceEntity* owner,
                                                     SharedBehaviourData* data)
        : BehaviourComponent<InstanceEntity>(runtime, owner, data),
          StateSaveable(dynamic_cast<LevelRuntime*>(runtime), SaveOrder),
          m_Level(dynamic_cast<LevelRuntime*>(runtime))
    {
        // Properties are read in Activate, queued on the level runtime rather than run here;
        // without a level runtime nothing is queued.
        if (m_Level)
            m_Level->AddDeferredCall([this] { Activate(); }, 0);
    }

    void ChildTransformBehaviour::Activate()
    {
        // m_Initialised makes Activate run once, whichever caller reaches it first.
        if (m_Initialised)
            return;
        m_Initialised = true;

        m_Enabled = GetBoolProperty("enabled", true);
        struct Channel
        {
            const char* key;
            bool defaultValue;
            uint32_t bit;
        };
        // Each boolean property sets one bit of m_Flags. By default position, rotation, scale and
        // z index follow the parent; colour, alpha, alive and visible do not.
        static const Channel channels[] = {
            {"localPositionEnabled", true, Position},
            {"localPositionIgnoreParentRotation", false, IgnoreParentRotation},
            {"localPositionIgnoreParentScale", false, IgnoreParentScale},
            {"localRotationEnabled", true, Rotation},
            {"localScaleEnabled", true, Scale},
            {"localZIndexEnabled", true, ZIndex},
            {"localColourEnabled", false, Colour},
            {"localAlphaEnabled", false, Alpha},
            {"matchAlive", false, Alive},
            {"matchVisible", false, Visible},
        };
        // m_Flags starts as AutoUpdate alone and gains one bit per property that is true; with all
        // defaults that is AutoUpdate, Position, Rotation, Scale and ZIndex.
        m_Flags = AutoUpdate;
        for (const Channel& channel : channels)
            if (GetBoolProperty(channel.key, channel.defaultValue))
                m_Flags |= channel.bit;
        m_ScreenSpace = GetBoolProperty("enableScreenSpace", false);
        m_LocalPosition = b2Vec2(GetFloatProperty("localPositionX", 0.0f), GetFloatProperty("localPositionY", 0.0f));
        m_LocalRotation = GetFloatProperty("localRotation", 0.0f);
        m_LocalScale = b2Vec2(GetFloatProperty("localScaleX", 1.0f), GetFloatProperty("localScaleY", 1.0f));
        m_LocalZIndex = GetIntProperty("localZIndex", 0);
        m_LocalAlpha = GetFloatProperty("localAlpha", 1.0f);
        // The default is opaque white, so the multiplied tint equals the parent's tint.
        m_LocalColour =
            GetProperties()->GetColour<float>("localColour", ZUtil::Colour<float>(1.0f, 1.0f, 1.0f, 1.0f));

        // The explicit "parent" wins; the nearest of "parentClass" is searched only when that id
        // names no instance.
        m_Parent = GetInstanceProperty("parent");
        if (!m_Parent)
            m_Parent = FindNearestOfClasses();

        // With "localFromWorld" (default true) the child stays where it was placed and its local
        // values are derived from that. Otherwise the stored properties are applied, and only when
        // enabled.
        if (m_Parent && GetBoolProperty("localFromWorld", true))
            CaptureFromWorld();
        else if (m_Enabled)
            ApplyToChild();

        if (m_Parent)
            ListenToParent(m_Parent);
        // Registered even without a parent, so a parent given later through SetParent can still be
        // tracked from the owner's side.
        GetOwner()->AddChangeListener([this](const uint32_t& mask) { OnOwnerChanged(mask); }, 0, 0xFFFFFFFFu);

        // The pre-load and post-load listeners bracket a save-state load, so parent and owner
        // changes made while it restores are ignored.
        m_Loading = false;
        if (m_Level)
        {
            SaveStateManager* manager = m_Level->GetSaveStateManager();
            manager->AddPreLoadListener([this](const uint32_t&) { m_Loading = true; }, 0, 255);
            manager->AddPostLoadListener([this](const uint32_t&) { m_Loading = false; }, 0, 255);
        }
    }

    InstanceEntity* ChildTransformBehaviour::FindNearestOfClasses()
    {
        std::vector<ClassEntity*> classes;
        const std::size_t named = ReadClassList("parentClass", classes);
        // The class list is read first; with no level or no named class the search ends with null
        // and logs nothing.
        if (!m_Level || classes.empty())
            return nullptr;
        std::vector<InstanceEntity*> candidates;
        // The candidates of every listed class are appended to one list, so an instance of two
        // listed classes appears twice, which does not change the minimum.
        for (ClassEntity* classEntity : classes)
            m_Level->GetInstancesOfClass(classEntity, candidates);
        InstanceEntity* owner = GetOwner();
        const b2Vec2 from = owner->GetPosition();
        InstanceEntity* nearest = nullptr;
        float best = std::numeric_limits<float>::infinity();
        for (InstanceEntity* candidate : candidates)
        {
            // Skipped so that a child of one of its own parent classes never picks itself.
            if (candidate == owner)
                continue;
            // Squared distances order the candidates the same as distances do, without a square
            // root. The strict < keeps the earlier candidate on a tie.
            const float distance = (candidate->GetPosition() - from).LengthSquared();
            if (distance < best)
            {
                best = distance;
                nearest = candidate;
            }
        }
        // The error is logged only when classes were named yet no instance other than the owner
        // was found.
        if (!nearest && named > 0)
            ZLog::Log::GetInstance()->Write(ZLog::LOG_ERROR, "", "Parent not found");
        return nearest;
    }

    void ChildTransformBehaviour::ListenToParent(InstanceEntity* parent)
    {
        // Listeners stay with the parents they were added to: the bound
        // parent test makes the ones of earlier parents inert, and a parent
        // met again is not given a second one.
        if (std::find(m_ListenedParents.begin(), m_ListenedParents.end(), parent) != m_ListenedParents.end())
            return;
        m_ListenedParents.push_back(parent);
        // The parent is bound into the lambda so that OnParentChanged can tell this parent's
        // events from those of the current m_Parent.
        parent->AddChangeListener([this, parent](const uint32_t& mask) { OnParentChanged(parent, mask); }, 0,
                                  0xFFFFFFFFu);
    }

    void ChildTransformBehaviour::OnParentChanged(const InstanceEntity* boundParent, uint32_t mask)
    {
        // Re-applies only for the current parent, and only while enabled, outside a load, outside
        // this behaviour's own writes, and when the mask has a ParentChanges bit.
        if (m_Enabled && !m_Loading && boundParent == m_Parent && !m_Applying && (mask & ParentChanges) != 0)
            ApplyToChild();
    }

    void ChildTransformBehaviour::OnOwnerChanged(uint32_t mask)
    {
        // Re-captures only when the CaptureOnOwnChange flag is set. The m_Applying test keeps the
        // child's changes made by ApplyChannels from being captured back into the local values.
        if (m_Enabled && !m_Applying && !m_Loading && (m_Flags & CaptureOnOwnChange) != 0 &&
            (mask & OwnChanges) != 0)
            CaptureFromWorld();
    }

    // In screen space, with both layers known, the parent's position goes through the parent layer
    // to the screen and back into the child layer's world. This keeps parent and child together on
    // screen even when their layers map the world to the screen differently.
    b2Vec2 ChildTransformBehaviour::ParentAnchor() const
    {
        const b2Vec2 position = m_Parent->GetPosition();
        if (!m_ScreenSpace)
            return position;
        LevelLayerEntity* parentLayer = m_Parent->GetLayer();
        LevelLayerEntity* childLayer = GetOwner()->GetLayer();
        if (!parentLayer || !childLayer)
            return position;
        return childLayer->ScreenToWorld(parentLayer->WorldToScreen(position));
    }

    void ChildTransformBehaviour::ApplyChannels(uint32_t channels)
    {
        if (!m_Parent)
            return;
        InstanceEntity* child = GetOwner();
        InstanceEntity* parent = m_Parent;
        // Held for the rest of the call, so the owner listener and the local setters ignore the
        // child's changes that this call makes.
        FlagScope applying(m_Applying);
        if (channels & Position)
        {
            // The offset is scaled, then rotated. For example, local (1, 0), parent scale (2, 1)
            // and angle 90° (s = 1, c = 0) give (2, 0), then (0·2 − 1·0, 0·0 + 1·2) = (0, 2) from
            // the anchor.
            b2Vec2 v = m_LocalPosition;
            if (!(channels & IgnoreParentScale))
            {
                v.x *= parent->GetScaleX();
                v.y *= parent->GetScaleY();
            }
            if (!(channels & IgnoreParentRotation))
            {
                const b2Vec2 sinCos = parent->GetAngleSinCos();
                const float s = sinCos.x;
                const float c = sinCos.y;
                v = b2Vec2(c * v.x - s * v.y, c * v.y + s * v.x);
            }
            const b2Vec2 position = ParentAnchor() + v;
            // Both at once: the child's listeners hear one change, and its
            // bounds are computed once.
            if (channels & Rotation)
                child->SetPositionAndAngle(position.x, position.y, parent->GetAngle() + m_LocalRotation);
            else
                child->SetPosition(position);
        }
        else if (channels & Rotation)
            child->SetAngle(parent->GetAngle() + m_LocalRotation);
        // The local scale multiplies the parent's scale per axis, e.g. local (0.5, 1) under parent
        // (2, 3) gives (1, 3).
        if (channels & Scale)
            child->SetScale(m_LocalScale.x * parent->GetScaleX(), m_LocalScale.y * parent->GetScaleY());
        if (channels & ZIndex)
            child->SetZ(ZUtil::SaturatingAdd(parent->GetZ(), m_LocalZIndex));
        // The tint is the local colour times the parent's effective tint, so tints nest down a
        // chain of parents.
        if (channels & Colour)
            child->SetTint(Multiply(m_LocalColour, parent->GetEffectiveTint()));
        if (channels & Alpha)
            child->SetAlpha(parent->GetAlpha() * m_LocalAlpha);
        if (channels & Alive)
            child->SetAlive(parent->IsAlive());
        if (channels & Visible)
            child->SetVisible(parent->IsVisible());
    }

    // Undoes ApplyChannels in reverse order for the channels of m_Flags: subtract the anchor,
    // rotate back, then divide by the scale. The child from the example above at anchor + (0, 2),
    // angle 90°, gives (1·2, 0) = (2, 0), then (2 / 2, 0 / 1) = (1, 0) again.
    void ChildTransformBehaviour::CaptureFromWorld()
    {
        if (!m_Parent)
            return;
        const InstanceEntity* child = GetOwner();
        const InstanceEntity* parent = m_Parent;
        if (m_Flags & Position)
        {
            b2Vec2 v = child->GetPosition() - ParentAnchor();
            if (!(m_Flags & IgnoreParentRotation))
            {
                const b2Vec2 sinCos = parent->GetAngleSinCos();
                const float s = sinCos.x;
                const float c = sinCos.y;
                v = b2Vec2(c * v.x + s * v.y, c * v.y - s * v.x);
            }
            if (!(m_Flags & IgnoreParentScale))
            {
                // A flat parent axis says nothing of the offset along it:
                // that component is kept, as the scale capture keeps its own.
                v.x = parent->GetScaleX() != 0.0f ? v.x / parent->GetScaleX() : m_LocalPosition.x;
                v.y = parent->GetScaleY() != 0.0f ? v.y / parent->GetScaleY() : m_LocalPosition.y;
            }
            m_LocalPosition = v;
        }
        if (m_Flags & Rotation)
            m_LocalRotation = child->GetAngle() - parent->GetAngle();
        if (m_Flags & Scale)
        {
            // A zero parent scale axis leaves that local scale as it was, since no ratio can be
            // derived from it.
            if (parent->GetScaleX() != 0.0f)
                m_LocalScale.x = child->GetScaleX() / parent->GetScaleX();
            if (parent->GetScaleY() != 0.0f)
                m_LocalScale.y = child->GetScaleY() / parent->GetScaleY();
        }
        if (m_Flags & ZIndex)
            m_LocalZIndex = ZUtil::SaturatingSubtract(child->GetZ(), parent->GetZ());
        if (m_Flags & Colour)
            m_LocalColour = Divide(child->GetEffectiveTint(), parent->GetEffectiveTint(), m_LocalColour);
        // A zero parent alpha keeps the old local alpha, for the same reason.
        if ((m_Flags & Alpha) && parent->GetAlpha() != 0.0f)
            m_LocalAlpha = child->GetAlpha() / parent->GetAlpha();
    }

    void ChildTransformBehaviour::SetParent(InstanceEntity* parent)
    {
        // Setting the same parent again does nothing. A null parent only clears the link; the
        // child keeps its current world state and the old listener goes inert.
        if (parent == m_Parent)
            return;
        m_Parent = parent;
        if (!parent)
            return;
        // A new parent either re-captures, keeping the child where it is, or applies the local
        // values to move it under that parent. Then it is listened to once.
        if (m_Flags & CaptureOnNewParent)
            CaptureFromWorld();
        else if (m_Enabled)
            ApplyToChild();
        ListenToParent(parent);
    }

    void ChildTransformBehaviour::SetEnabled(bool enabled)
    {
        // Does nothing when the state is unchanged. Enabling with CaptureOnEnable re-captures from
        // where the child is now; every other change calls ApplyToChild.
        if (enabled == m_Enabled)
            return;
        m_Enabled = enabled;
        if (enabled && (m_Flags & CaptureOnEnable))
            CaptureFromWorld();
        else
            ApplyToChild();
    }

    void ChildTransformBehaviour::SetChannels(uint32_t channels)
    {
        // Only the SettableChannels bits change; the other bits of m_Flags, such as AutoUpdate,
        // are kept. An unchanged set of channels does nothing.
        channels &= SettableChannels;
        if (channels == (m_Flags & SettableChannels))
            return;
        m_Flags = (m_Flags & ~static_cast<uint32_t>(SettableChannels)) | channels;
        if (m_Flags & ApplyOnChannelChange)
            ApplyToChild();
    }

    void ChildTransformBehaviour::SetAutoUpdate(bool on)
    {
        if (on)
            m_Flags |= AutoUpdate;
        else
            m_Flags &= ~static_cast<uint32_t>(AutoUpdate);
    }

    void ChildTransformBehaviour::SetLocalPosition(const b2Vec2& position)
    {
        // Each local setter is ignored during this behaviour's own writes and when the value is
        // unchanged. Otherwise it re-applies only its own channel, masked by m_Flags so that a
        // channel that is off stays untouched.
        if (m_Applying || (position.x == m_LocalPosition.x && position.y == m_LocalPosition.y))
            return;
        m_LocalPosition = position;
        if (m_Enabled && m_Parent)
            ApplyChannels(m_Flags & (Position | IgnoreParentRotation | IgnoreParentScale));
    }

    void ChildTransformBehaviour::SetLocalRotation(float radians)
    {
        if (m_Applying || radians == m_LocalRotation)
            return;
        m_LocalRotation = radians;
        if (m_Enabled && m_Parent)
            ApplyChannels(m_Flags & Rotation);
    }

    void ChildTransformBehaviour::SetLocalScale(const b2Vec2& scale)
    {
        if (m_Applying || (scale.x == m_LocalScale.x && scale.y == m_LocalScale.y))
            return;
        m_LocalScale = scale;
        if (m_Enabled && m_Parent)
            ApplyChannels(m_Flags & Scale);
    }

    void ChildTransformBehaviour::SetLocalZIndex(int32_t z)
    {
        if (m_Applying || z == m_LocalZIndex)
            return;
        m_LocalZIndex = z;
        if (m_Enabled && m_Parent)
            ApplyChannels(m_Flags & ZIndex);
    }

    void ChildTransformBehaviour::SetLocalAlpha(float alpha)
    {
        if (m_Applying || alpha == m_LocalAlpha)
            return;
        m_LocalAlpha = alpha;
        if (m_Enabled && m_Parent)
            ApplyChannels(m_Flags & Alpha);
    }

    void ChildTransformBehaviour::SetLocalColour(const ZUtil::Colour<float>& colour)
    {
        if (m_Applying || colour == m_LocalColour)
            return;
        m_LocalColour = colour;
        if (m_Enabled && m_Parent)
            ApplyChannels(m_Flags & Colour);
    }

    // Goes through the setters, so each reset channel that is on is re-applied at once.
    void ChildTransformBehaviour::ResetLocalTransform()
    {
        SetLocalPosition(b2Vec2(0.0f, 0.0f));
        SetLocalRotation(0.0f);
        SetLocalScale(b2Vec2(1.0f, 1.0f));
        SetLocalZIndex(0);
        SetLocalAlpha(1.0f);
        SetLocalColour(ZUtil::Colour<float>(1.0f, 1.0f, 1.0f, 1.0f));
    }

    // A null parent or child gives null. An existing behaviour on the child is reused, otherwise
    // one is created through the runtime. Channels are set before the parent so that SetParent's
    // capture or apply already uses them.
    ChildTransformBehaviour* ChildTransformBehaviour::Attach(InstanceEntity* parent, InstanceEntity* child,
                                                             uint32_t channels)
    {
        if (!parent || !child)
            return nullptr;
        ChildTransformBehaviour* behaviour = child->FindComponent<ChildTransformBehaviour>();
        if (!behaviour)
            behaviour = parent->GetRuntime()->CreateChildTransformBehaviour(child);
        behaviour->SetChannels(channels);
        behaviour->SetParent(parent);
        return behaviour;
    }

    // Creates an empty instance on the owner's layer with its own behaviour, activated at once and
    // without auto update. It is parented to this behaviour's parent with identity local values,
    // so it takes that parent's transform on its enabled channels. Then this behaviour is moved
    // under it, with SetParent's capture or apply.
    ChildTransformBehaviour* ChildTransformBehaviour::InsertPivot()
    {
        if (!m_Level)
            return nullptr;
        InstanceEntity* pivotInstance = m_Level->CreateEmptyInstance(GetOwner()->GetLayer());
        ChildTransformBehaviour* pivot = m_Level->CreateChildTransformBehaviour(pivotInstance);
        pivot->EnsureActivated();
        pivot->SetAutoUpdate(false);
        pivot->SetParent(m_Parent);
        pivot->ResetLocalTransform();
        SetParent(pivotInstance);
        return pivot;
    }

    void ChildTransformBehaviour::CopyFrom(ChildTransformBehaviour& other)
    {
        // The other behaviour is activated first, so that the copied values come from its
        // properties and not from defaults.
        other.EnsureActivated();
        m_Initialised = other.m_Initialised;
        m_Parent = other.m_Parent;
        m_Enabled = other.m_Enabled;
        m_Flags = other.m_Flags;
        m_ScreenSpace = other.m_ScreenSpace;
        m_LocalPosition = other.m_LocalPosition;
        m_LocalZIndex = other.m_LocalZIndex;
        m_LocalRotation = other.m_LocalRotation;
        m_LocalScale = other.m_LocalScale;
        m_LocalAlpha = other.m_LocalAlpha;
        m_LocalColour = other.m_LocalColour;
        ApplyToChild();
        if (m_Parent)
            ListenToParent(m_Parent);
    }

    // The parent is stored as its instance index in the level, −1 without a level. RestoreState
    // reads the fields in exactly this order.
    void ChildTransformBehaviour::SaveState(SaveStateWriter& writer, uint32_t)
    {
        writer.WriteInt32(m_Level ? m_Level->GetInstanceIndex(m_Parent) : -1);
        writer.WriteBool(m_Enabled);
        writer.WriteInt32(static_cast<int32_t>(m_Flags));
        writer.WriteBool(m_ScreenSpace);
        writer.WriteRecord(m_LocalPosition);
        writer.WriteInt32(m_LocalZIndex);
        writer.WriteFloat(m_LocalRotation);
        writer.WriteRecord(m_LocalScale);
        writer.WriteBool(m_Applying);
    }

    void ChildTransformBehaviour::RestoreState(SaveStateReader& reader, uint32_t)
    {
        // Everything is read and checked before anything changes.
        int32_t parentIndex = -1;
        bool enabled = false;
        int32_t flags = 0;
        bool screenSpace = false;
        b2Vec2 localPosition;
        int32_t localZIndex = 0;
        float localRotation = 0.0f;
        b2Vec2 localScale;
        bool applying = false;
        reader.ReadInt32(parentIndex);
        reader.ReadBool(enabled);
        reader.ReadInt32(flags);
        reader.ReadBool(screenSpace);
        reader.ReadRecord(localPosition);
        reader.ReadInt32(localZIndex);
        reader.ReadFloat(localRotation);
        reader.ReadRecord(localScale);
        reader.ReadBool(applying);
        // The index is resolved through the level; without a level the parent is null.
        InstanceEntity* parent = m_Level ? m_Level->GetInstanceAtIndex(parentIndex, "child transform parent") : nullptr;

        m_Parent = parent;
        m_Enabled = enabled;
        m_Flags = static_cast<uint32_t>(flags);
        m_ScreenSpace = screenSpace;
        m_LocalPosition = localPosition;
        m_LocalZIndex = localZIndex;
        m_LocalRotation = localRotation;
        m_LocalScale = localScale;
        m_Applying = applying;
        // ListenToParent skips parents it already listens to, so restoring again does not add
        // listeners.
        if (m_Parent)
            ListenToParent(m_Parent);
    }
}
