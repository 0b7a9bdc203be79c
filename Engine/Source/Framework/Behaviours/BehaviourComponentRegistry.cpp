/*
 * Holds the one behaviour registry, which maps names to factories: Register stores a factory under
 * a name unless one is already there, and Find returns the stored factory or null.
 */
#include "Framework/Behaviours/BehaviourComponentRegistry.h"

namespace App
{
    BehaviourComponentRegistry& BehaviourComponentRegistry::Get()
    {
        // Never destroyed: registrations may be made and used during static
        // initialisation and destruction.
        static BehaviourComponentRegistry* registry = new BehaviourComponentRegistry();
        return *registry;
    }

    // The lvalue form empties the caller's pointer in every case, so after the call the caller
    // never owns the factory, whether or not it was stored.
    bool BehaviourComponentRegistry::Register(const std::string& name,
                                              std::unique_ptr<BehaviourComponentFactory>& factory)
    {
        if (factory && m_Factories.find(name) == m_Factories.end())
            m_Factories.emplace(name, std::move(factory));
        // A factory the registry did not take dies with its caller's pointer.
        factory.reset();
        return true;
    }

    // Moves the temporary into a local so that the lvalue form can take it or, when the name is
    // taken, delete it.
    bool BehaviourComponentRegistry::Register(const std::string& name,
                                              std::unique_ptr<BehaviourComponentFactory>&& factory)
    {
        std::unique_ptr<BehaviourComponentFactory> owned = std::move(factory);
        return Register(name, owned);
    }

    const BehaviourComponentFactory* BehaviourComponentRegistry::Find(const std::string& name) const
    {
        const auto found = m_Factories.find(name);
        return found == m_Factories.end() ? nullptr : found->second.get();
    }

    // Any, and any value outside the four listed, falls out of the switch to "any".
    const char* GetOwnerKindName(BehaviourOwnerKind kind)
    {
        switch (kind)
        {
        case BehaviourOwnerKind::Instance:
            return "instance";
        case BehaviourOwnerKind::Layer:
            return "layer";
        case BehaviourOwnerKind::Layout:
            return "layout";
        case BehaviourOwnerKind::Any:
            break;
        }
        return "any";
    }
}
