#include "Framework/Physics/ContactCallbacks.h"
#include "Framework/Entities/InstanceEntity.h"
#include "Framework/Physics/PhysicsContact.h"

namespace App
{
    void ContactCallbacks::Run(const List& list, PhysicsContact* contact)
    {
        // By position: a callback may append to the list it runs from.
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i])
                list[i](contact);
    }

    void ContactCallbacks::DispatchKeyed(PhysicsContact* contact) const
    {
        InstanceEntity* other = contact->GetOtherEntity();
        if (!m_More->byEntity.empty())
        {
            const auto found = m_More->byEntity.find(other);
            if (found != m_More->byEntity.end())
                Run(found->second, contact);
        }
        if (!m_More->byClass.empty())
        {
            const auto found = m_More->byClass.find(other ? other->GetClassEntity() : nullptr);
            if (found != m_More->byClass.end())
                Run(found->second, contact);
        }
    }

    void ContactCallbacks::Dispatch(PhysicsContact* contact) const
    {
        if (m_More)
            DispatchKeyed(contact);
        if (m_FirstAny)
            m_FirstAny(contact);
        // Read again: the callbacks above may have added the first of these.
        if (m_More)
            Run(m_More->any, contact);
    }
}
