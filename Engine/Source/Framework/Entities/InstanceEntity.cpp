/*
 * Builds a placed object in one of three ways: from a level-file record, as a copy of another
 * instance, or as a new instance of a class. Every constructor ends in Construct, which resets the
 * state, computes the bounds and makes the components. Construct then queues InitProperties at
 * InitOrder. That later step follows the layer's merge chain, reads the object's state from its
 * properties, loads the animation set, then recomputes the bounds and applies the save mask.
 * Animation look-ups go through that set and give null without one.
 */
#include "Framework/Entities/InstanceEntity.h"

#include "Framework/Assets/AnimationSet.h"
#include "Framework/Behaviours/SpacingBehaviour.h"
#include "Framework/Entities/AlmostEqual.h"
#include "Framework/Entities/ClassEntity.h"
#include "Framework/Entities/LevelLayerEntity.h"
#include "Framework/Entities/PropertySet.h"
#include "Framework/Entities/SharedObjectData.h"
#include "Framework/Runtime/LevelRuntime.h"
#include "Framework/SaveState/SaveStateReader.h"
#include "Framework/SaveState/SaveStateWriter.h"
#include "ZUtil/BinaryReader.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace App
{
    // Example: type 1 with "renderless" true gives None; any type not listed also gives None.
    InstanceEntity::BuiltInComponent InstanceEntity::ChooseBuiltInComponent(uint64_t typeId, bool renderless)
    {
        switch (typeId)
        {
        case 1:
            return renderless ? BuiltInComponent::None : BuiltInComponent::Sprite;
        case 3:
            return BuiltInComponent::Text;
        case 5:
            return BuiltInComponent::ParticleEffect;
        case 7:
            return BuiltInComponent::ActletMatrix;
        case 4:
            return BuiltInComponent::Camera;
        default:
            return BuiltInComponent::None;
        }
    }

    // Any "physics" value other than "" or "None" wins over the type. Otherwise only type 6 gets
    // physics.
    InstanceEntity::PhysicsChoice InstanceEntity::ChoosePhysics(uint64_t typeId, const std::string& physicsProperty)
    {
        if (!physicsProperty.empty() && physicsProperty != "None")
            return PhysicsChoice::FromProperties;
        return typeId == 6 ? PhysicsChoice::TypeSix : PhysicsChoice::None;
    }

    InstanceEntity::InstanceEntity(LevelRuntime* runtime, ZUtil::BinaryReader& reader)
        : Entity(runtime), MemObject(runtime), StateSaveable(runtime, SaveOrder), m_Runtime(runtime)
    {
        m_Data = runtime->CreateSharedObjectData(reader);
        // The layer id follows the shared object data in the instance record, so it must be read
        // second.
        const EntityId layerId(reader);
        m_Id = m_Data->GetId();
        m_Layer = runtime->FindEntity<LevelLayerEntity>(layerId);
        m_Class = runtime->FindEntity<ClassEntity>(m_Data->GetClassId());
        Construct();
    }

    // A copy shares the source's data and class. The layer passed in wins over the source's, and a
    // null source leaves no data.
    InstanceEntity::InstanceEntity(LevelRuntime* runtime, InstanceEntity* source, LevelLayerEntity* layer)
        : Entity(runtime), MemObject(runtime), StateSaveable(runtime, SaveOrder), m_Runtime(runtime),
          m_Data(source ? source->m_Data : nullptr), m_Class(source ? source->m_Class : nullptr),
          m_Layer(layer ? layer : (source ? source->m_Layer : nullptr))
    {
        Construct();
    }

    InstanceEntity::InstanceEntity(LevelRuntime* runtime, ClassEntity* classEntity, LevelLayerEntity* layer)
        : Entity(runtime), MemObject(runtime), StateSaveable(runtime, SaveOrder), m_Runtime(runtime),
          m_Data(classEntity ? classEntity->GetSharedObjectData() : nullptr), m_Class(classEntity), m_Layer(layer)
    {
        Construct();
    }

    void InstanceEntity::Construct()
    {
        // 3 until InitProperties reads "saveMask", whose default is also 3.
        m_SaveMask = 3;
        m_State = InstanceState();
        ComputeBounds();
        CreateComponents();
        // Until the deferred call runs, the state is the default InstanceState and the layer is
        // not yet resolved through merges.
        m_Runtime->AddDeferredCall([this] { InitProperties(); }, InitOrder);
    }

    const PropertySet* InstanceEntity::GetProperties() const
    {
        return m_Data ? m_Data->GetProperties() : &PropertySet::GetEmpty();
    }

    std::string InstanceEntity::GetName() const
    {
        // Example: the layer's name, "/", then the id; an object without a layer gives "/"
        // followed by the id.
        return (m_Layer ? m_Layer->GetName() : std::string()) + "/" + m_Id.ToString();
    }

    EntityId InstanceEntity::GetClassId() const { return m_Data ? m_Data->GetClassId() : EntityId(); }

    ProjectRuntime* InstanceEntity::GetProjectRuntime() const { return m_Runtime->GetProjectRuntime(); }

    void InstanceEntity::CreateComponents()
    {
        // Without data, no component is made, not even behaviours.
        if (!m_Data)
            return;
        const PropertySet* properties = GetProperties();
        // An object can be made to exist only for the languages whose table
        // holds a non-empty text under its key; a missing key keeps it.
        const std::string condition = properties->GetString("localeCondition", "");
        if (!condition.empty() && m_Runtime->GetLocalisedString(condition, "???").empty())
            return;
        // Each built-in component kind is made by its own factory of the
        // level runtime; a kind whose component does not exist yet is
        // simply not made.
        switch (ChooseBuiltInComponent(m_Data->GetTypeId().GetValue(), properties->GetBool("renderless", false)))
        {
        case BuiltInComponent::Sprite:
            m_Sprite = m_Runtime->CreateSpriteComponent(this);
            break;

        case BuiltInComponent::Text:
            m_Text = m_Runtime->CreateTextComponent(this);
            break;

        case BuiltInComponent::ParticleEffect:
            m_ParticleEffect = m_Runtime->CreateParticleEffectComponent(this);
            break;

        case BuiltInComponent::ActletMatrix:
            m_ActletMatrix = m_Runtime->CreateActletMatrixComponent(this);
            break;

        case BuiltInComponent::Camera:
            m_Camera = m_Runtime->CreateCameraComponent(this);
            break;

        case BuiltInComponent::None:
            break;
        }

        switch (ChoosePhysics(m_Data->GetTypeId().GetValue(), properties->GetString("physics", "")))
        {
        case PhysicsChoice::FromProperties:
            m_Physics = m_Runtime->CreatePhysicsComponent(this, false);
            break;

        case PhysicsChoice::TypeSix:
            m_Physics = m_Runtime->CreatePhysicsComponent(this, true);
            break;

        case PhysicsChoice::None:
            break;
        }

        // Behaviours are made in the order the data lists them.
        for (SharedBehaviourData* behaviour : m_Data->GetBehaviourData())
            m_Runtime->CreateBehaviour(this, this, behaviour);

        // The spacing behaviour of spaced layers comes last, after the data's
        // behaviours (read from the layer's properties: the layer sets its
        // flags only when the level starts).
        if (m_Layer && !FindComponent<SpacingBehaviour>() &&
            (m_Layer->GetProperties()->GetBool("spaceX", false) || m_Layer->GetProperties()->GetBool("spaceY", false)))
            m_Runtime->CreateSpacingBehaviour(this);
    }

    void InstanceEntity::InitProperties()
    {
        // Merged layers hand their objects to the last layer of the chain.
        while (m_Layer && m_Layer->GetMergeTarget())
            m_Layer = m_Layer->GetMergeTarget();
        // Without data the state stays default; only the bounds and the save mask are applied.
        if (m_Data)
        {
            const PropertySet* p = GetProperties();
            m_SaveMask = p->GetUInt32("saveMask", 3);
            m_State.paused = p->GetBool("paused", false) ? 1 : 0;
            m_State.visible = p->GetBool("visible", true) ? 1 : 0;
            m_State.alive = p->GetBool("alive", true) ? 1 : 0;
            m_State.x = p->GetFloat("x", 0.0f);
            m_State.y = p->GetFloat("y", 0.0f);
            m_State.angle = m_Data->GetAngle();
            // Sine and cosine are computed once here from the data's angle.
            m_State.sine = std::sin(m_State.angle);
            m_State.cosine = std::cos(m_State.angle);
            // Example: no "width" gives 32, so a half width of 16.
            m_State.halfWidth = p->GetFloat("width", 32.0f) * 0.5f;
            m_State.halfHeight = p->GetFloat("height", 32.0f) * 0.5f;
            m_State.scaleX = 1.0f;
            m_State.scaleY = 1.0f;
            m_State.z = p->GetInt32("z", 1);
            m_AnimationSet = m_Runtime->LoadAnimationSet(m_Data->GetAnimationSetName());
            m_State.alpha = p->GetFloat("alpha", 1.0f);
            const ZUtil::Colour<float> tint = p->GetColour<float>("tint", ZUtil::Colour<float>(1.0f, 1.0f, 1.0f, 1.0f));
            SetTintChannels(tint);
        }
        // Computed again because position, size and angle have only now been set.
        ComputeBounds();
        SetSaveMask(m_SaveMask);
    }

    Animation* InstanceEntity::FindAnimationById(const EntityId& id) const
    {
        return m_AnimationSet ? m_AnimationSet->FindAnimationById(id) : nullptr;
    }

    Animation* InstanceEntity::FindAnimationByName(const std::string& name) const
    {
        return m_AnimationSet ? m_AnimationSet->FindAnimationByName(name) : nullptr;
    }

    Animation* InstanceEntity::GetDefaultAnimation() const
    {
        if (!m_AnimationSet)
            return nullptr;
        // First the animation named by "defaultAnimation", then the one under the null id.
        if (Animation* animation = m_AnimationSet->FindAnimationById(GetProperties()->GetEntityId("defaultAnimation")))
            return animation;
        return m_AnimationSet->FindAnimationById(EntityId());
    }
}
