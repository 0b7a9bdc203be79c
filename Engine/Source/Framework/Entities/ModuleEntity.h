#pragma once
#include "Framework/Entities/RecordEntity.h"

#include <string>

namespace App
{
    // A module of the project: properties and a string the engine keeps
    // without reading.
    class ModuleEntity : public RecordEntity
    {
    public:
        ModuleEntity(Runtime* runtime, ZUtil::BinaryReader& reader);

        const std::string& GetModuleString() const { return m_ModuleString; }

    private:
        std::string m_ModuleString;
    };
}
