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

    void ContactCallbacks::Dispatch(PhysicsContact* contact) const
    {
        InstanceEntity* other = contact->GetOtherEntity();
        if (!m_ByEntity.empty())
        {
            const auto found = m_ByEntity.find(other);
            if (found != m_ByEntity.end())
                Run(found->second, contact);
        }
        if (!m_ByClass.empty())
        {
            const auto found = m_ByClass.find(other ? other->GetClassEntity() : nullptr);
            if (found != m_ByClass.end())
                Run(found->second, contact);
        }
        Run(m_Any, contact);
    }
}
