/*
 * A class entity holds one shared-object-data record made by the runtime. The default one has
 * none, so it gives a null id and the shared empty property set.
 */
#include "Framework/Entities/ClassEntity.h"

#include "Framework/Entities/PropertySet.h"
#include "Framework/Entities/SharedObjectData.h"
#include "Framework/Runtime/Runtime.h"

namespace App
{
    ClassEntity::ClassEntity(Runtime* runtime) : Entity(runtime), MemObject(runtime), m_Runtime(runtime) {}

    // The record is read here, after the Entity base has registered this entity, so the id exists
    // only once this constructor has run.
    ClassEntity::ClassEntity(Runtime* runtime, ZUtil::BinaryReader& reader)
        : Entity(runtime), MemObject(runtime), m_Runtime(runtime), m_Data(runtime->CreateSharedObjectData(reader))
    {
    }

    EntityId ClassEntity::GetId() const { return m_Data ? m_Data->GetId() : EntityId(); }

    const PropertySet* ClassEntity::GetProperties() const
    {
        return m_Data ? m_Data->GetProperties() : &PropertySet::GetEmpty();
    }
}
