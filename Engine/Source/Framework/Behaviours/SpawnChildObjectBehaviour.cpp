/*
 * Creates one child instance of "childClass" per spawner. The spawn happens when the level-build
 * activation runs, or earlier if a lookup asks for the child first. While a child is being
 * created, a static slot holds the creating spawner, so any spawner made during that creation
 * records it as its parent. The resulting chain lets a spawner refuse to spawn when it would
 * repeat itself without end. After creation the child is placed at the offsets. Its transform then
 * either goes to a ChildTransformBehaviour or is copied by an update listener; visibility and
 * alive state are always copied by the listener. The static Find helpers look up spawners on an
 * entity by child name and force their spawn.
 */
#include "Framework/Behaviours/SpawnChildObjectBehaviour.h"

#include "Framework/Behaviours/ChildTransformBehaviour.h"
#include "Framework/Entities/ClassEntity.h"
#include "Framework/Entities/InstanceEntity.h"
#include "Framework/Entities/LevelLayerEntity.h"
#include "Framework/Runtime/LevelRuntime.h"
#include "ZLog/Log.h"
#include "ZUtil/SaturatingInt.h"
#include "ZUtil/TimeStep.h"

#include <string>

namespace App
{
    namespace
    {
        // The spawner whose child is being made: spawners made meanwhile sit
        // on that child (or on objects its making made).
        SpawnChildObjectBehaviour*& SpawningNow()
        {
            // There is one slot for the whole program. It is null whenever no child is being
            // created.
            static SpawnChildObjectBehaviour* spawning = nullptr;
            return spawning;
        }

        class SpawningScope
        {
        public:
            // Keeping the previous value lets nested spawns hand the slot back to the outer
            // spawner when they leave, on any path out of the scope.
            explicit SpawningScope(SpawnChildObjectBehaviour* spawner) : m_Previous(SpawningNow())
            {
                SpawningNow() = spawner;
            }
            ~SpawningScope() { SpawningNow() = m_Previous; }
            SpawningScope(const SpawningScope&) = delete;
            SpawningScope& operator=(const SpawningScope&) = delete;

        private:
            SpawnChildObjectBehaviour* m_Previous;
        };
    }

    // m_SpawnedBy is captured here, so it is the spawner whose child creation is making this
    // owner, or null.
    SpawnChildObjectBehaviour::SpawnChildObjectBehaviour(Runtime* runtime, InstanceEntity* owner,
                                                         SharedBehaviourData* data)
        : BehaviourComponent<InstanceEntity>(runtime, owner, data), m_Level(dynamic_cast<LevelRuntime*>(runtime)),
          m_SpawnedBy(SpawningNow())
    {
        if (m_Level)
            m_Level->AddDeferredCall([this] { Activate(); }, ActivateOrder);
    }

    bool SpawnChildObjectBehaviour::IsInOwnAncestry() const
    {
        // The same data spawns the same class again, whose spawners do the
        // same: a spawn whose data is among its ancestors' never ends.
        const SharedBehaviourData* data = GetBehaviourData();
        // The walk goes up the chain. Example: class A's spawner spawns A again. The new child's
        // spawner shares the first one's data, so it is refused.
        for (const SpawnChildObjectBehaviour* ancestor = m_SpawnedBy; ancestor; ancestor = ancestor->m_SpawnedBy)
            if (ancestor == this || (data && ancestor->GetBehaviourData() == data))
                return true;
        return false;
    }

    void SpawnChildObjectBehaviour::ReadProperties()
    {
        // Set before reading, so Spawn knows the settings are present.
        m_PropertiesRead = true;
        m_XOffset = GetFloatProperty("xOffset", 0.0f);
        m_YOffset = GetFloatProperty("yOffset", 0.0f);
        m_ZOffset = GetIntProperty("zOffset", 0);
        m_FollowPosition = GetBoolProperty("followPosition", true);
        m_FollowScale = GetBoolProperty("followScale", false);
        m_FollowAngle = GetBoolProperty("followAngle", true);
        m_FollowVisible = GetBoolProperty("followVisible", false);
        m_FollowAlive = GetBoolProperty("followAlive", false);
        m_UseChildTransformBehaviour = GetBoolProperty("useChildTransformBehaviour", false);
    }

    void SpawnChildObjectBehaviour::Activate()
    {
        // If a lookup already spawned the child, Spawn has read the settings and this call returns
        // at once.
        if (!m_Spawned)
            ReadProperties();
        Spawn();
    }

    void SpawnChildObjectBehaviour::Spawn()
    {
        // Because m_Spawned stays set even if the spawn is refused or fails, each spawner tries at
        // most once.
        if (m_Spawned || !m_Level)
            return;
        // Set first: making the child runs its early set-up, which may look
        // this spawner up again.
        m_Spawned = true;
        // A lookup may start the spawn before the activation has read the
        // settings.
        if (!m_PropertiesRead)
            ReadProperties();

        InstanceEntity* owner = GetOwner();
        ClassEntity* childClass = GetClassProperty("childClass");
        if (!childClass)
            return;
        if (IsInOwnAncestry())
        {
            ZLog::Log::GetInstance()->Write(
                ZLog::LOG_WARNING, "",
                "The spawner of " + owner->GetName() + " (behaviour record " + std::to_string(GetId().GetValue()) +
                    ") would spawn class " + std::to_string(childClass->GetId().GetValue()) +
                    " inside its own spawn chain, for ever; it spawns nothing.");
            return;
        }
        // The layer is chosen in order: the "layer" property, then a layer named by "layerName",
        // then the owner's own layer.
        LevelLayerEntity* layer = GetLayerProperty("layer");
        if (!layer)
        {
            const std::string layerName = GetStringProperty("layerName", std::string());
            if (!layerName.empty())
                layer = FindLayerNamed(m_Level, layerName);
        }
        if (!layer)
            layer = owner->GetLayer();
        {
            // The scope covers only the creation, so spawners made by the placement code below are
            // not attributed to this one.
            SpawningScope spawning(this);
            m_Child = m_Level->CreateInstanceOfClass(childClass, layer);
        }
        if (!m_Child)
            return;
        m_Child->SetPosition(owner->GetX() + m_XOffset, owner->GetY() + m_YOffset);
        // A saturating add keeps a large owner z plus zOffset from wrapping around.
        m_Child->SetZ(ZUtil::SaturatingAdd(owner->GetZ(), m_ZOffset));

        bool needListener = false;
        if (m_UseChildTransformBehaviour)
        {
            ChildTransformBehaviour* transform = m_Child->FindComponent<ChildTransformBehaviour>();
            if (!transform)
                transform = m_Level->CreateChildTransformBehaviour(m_Child);
            // Its own settings are read now, before the ones below replace
            // them.
            transform->EnsureActivated();
            // In this mode the z index is always followed. Position, rotation and scale follow
            // their flags.
            uint32_t channels = ChildTransformBehaviour::ZIndex;
            if (m_FollowPosition)
                channels |= ChildTransformBehaviour::Position;
            if (m_FollowAngle)
                channels |= ChildTransformBehaviour::Rotation;
            if (m_FollowScale)
                channels |= ChildTransformBehaviour::Scale;
            transform->SetChannels(channels);
            transform->SetParent(owner);
            // The transform behaviour handles movement here, so the listener is needed only for
            // visibility and alive state.
            needListener = m_FollowVisible || m_FollowAlive;
        }
        else
            needListener = m_FollowPosition || m_FollowScale || m_FollowAngle || m_FollowVisible || m_FollowAlive;
        if (needListener)
        {
            // Added at most once, because Spawn runs its body only once. It exists only when a
            // child was made.
            m_Level->AddUpdateListener([this](const ZUtil::TimeStep&) { Update(); }, UpdateOrder);
            m_Listening = true;
        }
    }

    // Only runs from the listener, which is added only after m_Child was created.
    void SpawnChildObjectBehaviour::Update()
    {
        InstanceEntity* owner = GetOwner();
        if (!m_UseChildTransformBehaviour)
        {
            if (m_FollowPosition)
                m_Child->SetPosition(owner->GetX() + m_XOffset, owner->GetY() + m_YOffset);
            if (m_FollowScale)
                m_Child->SetScale(owner->GetScale());
            if (m_FollowAngle)
                m_Child->SetAngle(owner->GetAngle());
        }
        if (m_FollowVisible)
            m_Child->SetVisible(owner->IsVisible());
        if (m_FollowAlive)
            m_Child->SetAlive(owner->IsAlive());
    }

    InstanceEntity* SpawnChildObjectBehaviour::GetChild()
    {
        // Triggers the spawn if it has not happened yet. Returns null if the spawn was refused or
        // failed.
        Spawn();
        return m_Child;
    }

    InstanceEntity* SpawnChildObjectBehaviour::FindChild(InstanceEntity* parent, const std::string& name)
    {
        if (!parent)
            return nullptr;
        // Components are checked in order, and the first spawner whose child name matches wins.
        for (ComponentBase* component : parent->GetComponents())
            if (auto* spawner = dynamic_cast<SpawnChildObjectBehaviour*>(component))
                if (spawner->GetChildName() == name)
                    return spawner->GetChild();
        return nullptr;
    }

    InstanceEntity* SpawnChildObjectBehaviour::FindChildRecursive(InstanceEntity* parent, const std::string& name)
    {
        if (!parent)
            return nullptr;
        for (ComponentBase* component : parent->GetComponents())
            if (auto* spawner = dynamic_cast<SpawnChildObjectBehaviour*>(component))
            {
                InstanceEntity* child = spawner->GetChild();
                // The search is depth-first: a spawner's child is matched by name, or else
                // searched into before the next spawner. Every spawner visited is forced to spawn.
                InstanceEntity* found = spawner->GetChildName() == name ? child : FindChildRecursive(child, name);
                if (found)
                    return found;
            }
        return nullptr;
    }

    void SpawnChildObjectBehaviour::FindChildren(InstanceEntity* parent, const std::string& name,
                                                 std::vector<InstanceEntity*>& out)
    {
        if (!parent)
            return;
        // Collects every match in component order. A spawner whose spawn failed adds null.
        for (ComponentBase* component : parent->GetComponents())
            if (auto* spawner = dynamic_cast<SpawnChildObjectBehaviour*>(component))
                if (spawner->GetChildName() == name)
                    out.push_back(spawner->GetChild());
    }
}
