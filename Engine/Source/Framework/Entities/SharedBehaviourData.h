#pragma once
#include "Framework/EntityId.h"
#include "Framework/Entities/PropertySet.h"
#include "Framework/Runtime/MemObject.h"

#include <string>

namespace App
{
    // One behaviour attached to an object, layer or layout in the data: the
    // registered name of its class and its properties. Read-only once read.
    class SharedBehaviourData : public MemObject
    {
    public:
        // Id, property set (for the runtime's platform), behaviour name and a
        // second string that is kept but means nothing to the engine.
        SharedBehaviourData(Runtime* runtime, ZUtil::BinaryReader& reader);

        EntityId GetId() const { return m_Id; }
        const PropertySet* GetProperties() const { return &m_Properties; }
        std::string GetBehaviourName() const { return m_BehaviourName; }
        const std::string& GetSecondString() const { return m_SecondString; }

    private:
        EntityId m_Id;
        PropertySet m_Properties;
        std::string m_BehaviourName;
        std::string m_SecondString;
    };
}
