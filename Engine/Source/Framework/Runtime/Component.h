#pragma once
#include "Framework/Runtime/ComponentBase.h"

namespace App
{
    // A component attached to an owner entity of type T (instance, layer,
    // layout or any entity). The owner is not owned.
    template <class T>
    class Component : public ComponentBase
    {
    public:
        Component(Runtime* runtime, T* owner) : ComponentBase(runtime), m_Owner(owner) {}

        T* GetOwner() const { return m_Owner; }

        std::string GetDebugName() const override
        {
            return (m_Owner ? m_Owner->GetName() : std::string()) + "/" + GetComponentTypeName(*this);
        }

    private:
        T* m_Owner;
    };
}
