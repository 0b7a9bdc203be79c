#include "Framework/Behaviours/BehaviourComponentRegistry.h"
#include "Framework/Entities/SharedBehaviourData.h"
#include "Framework/Runtime/ComponentBase.h"
#include "Framework/Runtime/LevelRuntime.h"
#include "ZLog/Log.h"
#include "ZUtil/DataPath.h"

#include <iterator>

namespace App
{
    void LevelRuntime::AddComponent(ComponentBase* component)
    {
        m_Components.push_back(component);
        // The new component may be the first of a type a miss was kept for.
        if (m_ComponentCacheHasMisses)
        {
            for (auto it = m_ComponentCache.begin(); it != m_ComponentCache.end();)
                it = it->second ? std::next(it) : m_ComponentCache.erase(it);
            m_ComponentCacheHasMisses = false;
        }
    }

    ComponentBase* LevelRuntime::CreateBehaviour(ComponentHolder* holder, Entity* owner, SharedBehaviourData* data)
    {
        if (!data)
            return nullptr;
        CreationScope scope(this);
        const std::string name = data->GetBehaviourName();
        ComponentBase* behaviour = nullptr;
        if (const BehaviourComponentFactory* factory = BehaviourComponentRegistry::Get().Find(name))
            behaviour = factory->Create(this, owner, data);
        if (behaviour)
        {
            if (holder)
                holder->AddComponent(behaviour);
            AddComponent(behaviour);
        }
        // Particle settings travel as behaviour records but are read by the
        // particle effect component; they have no class of their own.
        else if (name != "ParticleDefSettings")
            ZLog::Log::GetInstance()->Write(ZLog::LOG_WARNING, "",
                                            "Failed to create behaviour '" + ZUtil::ShowDataName(name) + "'");
        return behaviour;
    }
}
