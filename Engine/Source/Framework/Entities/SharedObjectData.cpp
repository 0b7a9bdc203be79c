/*
 * Reads an object's shared description from one record and chooses its animation set when asked.
 * The constructor consumes fields strictly in the record's order and ends with the behaviour
 * records. Those are created by the runtime and kept as pointers.
 */
#include "Framework/Entities/SharedObjectData.h"

#include "Framework/Runtime/Runtime.h"
#include "ZEngine/Application.h"
#include "ZUtil/BinaryReader.h"

namespace App
{
    SharedObjectData::SharedObjectData(Runtime* runtime, ZUtil::BinaryReader& reader)
        : MemObject(runtime), m_Runtime(runtime)
    {
        m_Id.Read(reader);
        m_Properties.SetOwner("object", m_Id.GetValue());
        m_Properties.Read(runtime->GetPlatformFlags(), reader);
        m_ClassId.Read(reader);
        m_TypeId.Read(reader);
        reader.ReadString(m_AnimationSetName);
        reader.ReadString(m_LoFiAnimationSetName);
        // Read so that the angle and the behaviour count that follow stay aligned.
        m_UnusedValue = reader.ReadInt32();
        m_AngleDegrees = reader.ReadFloat();
        // The list grows as records arrive: a huge count runs into the end of
        // the data instead of claiming memory up front.
        const int32_t count = reader.ReadInt32();
        // A count of zero or less reads no behaviour records.
        for (int32_t i = 0; i < count; ++i)
            m_Behaviours.push_back(runtime->CreateSharedBehaviourData(reader));
    }

    std::string SharedObjectData::GetAnimationSetName() const
    {
        const ZEngine::Application* application = m_Runtime->GetApplication();
        // The lo-fi name wins only when it is non-empty and an application reports low fidelity.
        // With no application, the normal name is used.
        if (!m_LoFiAnimationSetName.empty() && application && application->IsLowFidelity())
            return m_LoFiAnimationSetName;
        return m_AnimationSetName;
    }
}
