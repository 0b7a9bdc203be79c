/*
 * Reads the head every project record shares: the id, then the properties that apply to the
 * runtime's platform.
 */
#include "Framework/Entities/RecordEntity.h"

#include "Framework/Runtime/Runtime.h"
#include "ZUtil/BinaryReader.h"

namespace App
{
    RecordEntity::RecordEntity(Runtime* runtime, ZUtil::BinaryReader& reader)
        : Entity(runtime), MemObject(runtime), m_Runtime(runtime)
    {
        m_Id.Read(reader);
        // The owner is set first, so the getters' warnings name this record.
        m_Properties.SetOwner("record", m_Id.GetValue());
        m_Properties.Read(runtime->GetPlatformFlags(), reader);
    }
}
