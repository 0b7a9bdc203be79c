#pragma once
#include "Framework/EntityId.h"
#include "Framework/Runtime/MemObject.h"

#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace App
{
    class Entity;

    // A runtime-owned collection of entities: each listed once, in the order
    // first added, and indexed by id (the latest of an id wins).
    class EntitySet : public MemObject
    {
    public:
        explicit EntitySet(Runtime* runtime) : MemObject(runtime) {}

        void Add(Entity* entity);
        bool Contains(Entity* entity) const { return m_Members.count(entity) != 0; }
        // Null out of range.
        Entity* At(std::size_t index) const { return index < m_Ordered.size() ? m_Ordered[index] : nullptr; }
        // Null for an unknown or null id.
        Entity* Find(const EntityId& id) const;
        std::size_t GetCount() const { return m_Ordered.size(); }
        const std::vector<Entity*>& GetEntities() const { return m_Ordered; }

    private:
        std::unordered_map<EntityId, Entity*, EntityIdHash> m_ById;
        std::unordered_set<Entity*> m_Members;
        std::vector<Entity*> m_Ordered;
    };
}
