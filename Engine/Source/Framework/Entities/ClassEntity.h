#pragma once
#include "Framework/Entities/Entity.h"
#include "Framework/Runtime/MemObject.h"

namespace ZUtil
{
    class BinaryReader;
}

namespace App
{
    class SharedObjectData;

    // An object class of the project: its shared object data, which placed
    // objects of the class share. The default class has no data.
    class ClassEntity : public Entity, public MemObject
    {
    public:
        // The default class entity: null id, empty properties, empty name.
        explicit ClassEntity(Runtime* runtime);
        // One shared-object-data record; the class's id is the data's.
        ClassEntity(Runtime* runtime, ZUtil::BinaryReader& reader);

        EntityId GetId() const override;
        const PropertySet* GetProperties() const override;
        SharedObjectData* GetSharedObjectData() const { return m_Data; }

    private:
        Runtime* m_Runtime;
        SharedObjectData* m_Data = nullptr;
    };
}
