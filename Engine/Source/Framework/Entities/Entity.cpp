/*
 * Entities register with their runtime when made and leave its entity index when destroyed. The
 * name comes from the "name" property.
 */
#include "Framework/Entities/Entity.h"

#include "Framework/Entities/PropertySet.h"
#include "Framework/Runtime/Runtime.h"

namespace App
{
    namespace
    {
        const std::string NameKey = "name";
        const std::string DefaultName;
    }

    Entity::Entity(Runtime* runtime) : m_IndexRuntime(runtime)
    {
        // With a null runtime the entity is never registered, and the destructor then skips
        // Forget.
        if (runtime)
            runtime->RegisterEntity(this);
    }

    Entity::~Entity()
    {
        if (m_IndexRuntime)
            m_IndexRuntime->GetEntityIndex().Forget(this);
    }

    std::string Entity::GetName() const
    {
        const PropertySet* properties = GetProperties();
        // Null properties, or a missing "name", give "".
        return properties ? properties->GetString(NameKey, DefaultName) : DefaultName;
    }
}
