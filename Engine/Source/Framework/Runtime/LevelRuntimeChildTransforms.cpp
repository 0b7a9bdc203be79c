/*
 * Finds the level's instances by class and by position in creation order, and turns saved-state
 * indices back into instances. Index -1 means no instance in both directions: GetInstanceIndex
 * returns it for null or unfiled instances, and GetInstanceAtIndex maps it back to null.
 * Child-transform behaviours are built here with the same filing as the other factories.
 */
#include "Framework/Behaviours/ChildTransformBehaviour.h"
#include "Framework/Entities/InstanceEntity.h"
#include "Framework/Runtime/LevelRuntime.h"
#include "ZUtil/Exceptions.h"
#include "ZUtil/Throw.h"

#include <algorithm>
#include <string>

namespace App
{
    // Results are appended to out without clearing it, so calls made one after another add up.
    void LevelRuntime::GetInstancesOfClass(ClassEntity* classEntity, std::vector<InstanceEntity*>& out) const
    {
        if (!classEntity)
            return;
        // A multimap keeps equal keys in the order they were entered.
        const auto range = m_InstancesByClass.equal_range(classEntity);
        for (auto it = range.first; it != range.second; ++it)
            out.push_back(it->second);
    }

    // A linear search through m_InstancesInOrder, so its cost grows with the number of instances.
    int32_t LevelRuntime::GetInstanceIndex(const InstanceEntity* instance) const
    {
        if (!instance)
            return -1;
        const auto found = std::find(m_InstancesInOrder.begin(), m_InstancesInOrder.end(), instance);
        return found == m_InstancesInOrder.end() ? -1 : static_cast<int32_t>(found - m_InstancesInOrder.begin());
    }

    // what only names the role in the error text. With 3 instances, index 5 throws with "(index 5
    // of 3)", and so does -2; only -1 gives null.
    InstanceEntity* LevelRuntime::GetInstanceAtIndex(int32_t index, const char* what) const
    {
        if (index == -1)
            return nullptr;
        if (index < 0 || static_cast<std::size_t>(index) >= m_InstancesInOrder.size())
            ZUtil::Throw<ZUtil::DeserializationException>(
                "Framework/Runtime/LevelRuntime", __LINE__,
                "Saved state names no object as " + std::string(what) + " (index " + std::to_string(index) + " of " +
                    std::to_string(m_InstancesInOrder.size()) + ")");
        return m_InstancesInOrder[static_cast<std::size_t>(index)];
    }

    // A null instance gives null before any scope opens. Otherwise the behaviour is built with
    // null as its third argument and filed with both the instance and the level.
    ChildTransformBehaviour* LevelRuntime::CreateChildTransformBehaviour(InstanceEntity* instance)
    {
        if (!instance)
            return nullptr;
        CreationScope scope(this);
        auto* behaviour = new ChildTransformBehaviour(this, instance, nullptr);
        instance->AddComponent(behaviour);
        AddComponent(behaviour);
        return behaviour;
    }
}
