/*
 * Reads one behaviour record in fixed byte order: the id, the properties for the runtime's
 * platform, the behaviour name, then a second string.
 */
#include "Framework/Entities/SharedBehaviourData.h"

#include "Framework/Runtime/Runtime.h"
#include "ZUtil/BinaryReader.h"

namespace App
{
    SharedBehaviourData::SharedBehaviourData(Runtime* runtime, ZUtil::BinaryReader& reader) : MemObject(runtime)
    {
        m_Id.Read(reader);
        m_Properties.SetOwner("behaviour record", m_Id.GetValue());
        m_Properties.Read(runtime->GetPlatformFlags(), reader);
        reader.ReadString(m_BehaviourName);
        reader.ReadString(m_SecondString);
    }
}
