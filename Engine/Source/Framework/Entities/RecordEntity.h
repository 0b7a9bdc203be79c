#pragma once
#include "Framework/Entities/Entity.h"
#include "Framework/Entities/PropertySet.h"
#include "Framework/Runtime/MemObject.h"

namespace ZUtil
{
    class BinaryReader;
}

namespace App
{
    // The shape the project's own entities share: a record that begins with
    // the id and the property set (for the running platform); the kinds add
    // their fields after these.
    class RecordEntity : public Entity, public MemObject
    {
    public:
        RecordEntity(Runtime* runtime, ZUtil::BinaryReader& reader);

        EntityId GetId() const override { return m_Id; }
        const PropertySet* GetProperties() const override { return &m_Properties; }
        Runtime* GetRuntime() const { return m_Runtime; }

    private:
        Runtime* m_Runtime;
        EntityId m_Id;
        PropertySet m_Properties;
    };
}
