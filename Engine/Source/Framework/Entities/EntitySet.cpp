/*
 * Each pointer is listed once in insertion order, and each non-null id maps to the latest entity
 * added with it.
 */
#include "Framework/Entities/EntitySet.h"

#include "Framework/Entities/Entity.h"

namespace App
{
    void EntitySet::Add(Entity* entity)
    {
        if (!entity)
            return;
        // An entity with a null id is listed but cannot be found by Find.
        const EntityId id = entity->GetId();
        if (!id.IsNull())
            m_ById[id] = entity;
        // Adding the same pointer again leaves the list unchanged, though its id entry is written
        // again.
        if (m_Members.insert(entity).second)
            m_Ordered.push_back(entity);
    }

    Entity* EntitySet::Find(const EntityId& id) const
    {
        if (id.IsNull())
            return nullptr;
        const auto found = m_ById.find(id);
        return found == m_ById.end() ? nullptr : found->second;
    }
}
