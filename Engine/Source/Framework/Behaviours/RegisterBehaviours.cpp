/*
 * Adds each entry of GetBehaviourRegistrations to the shared registry, pairing each name with a
 * newly made factory.
 */
#include "Framework/Behaviours/BehaviourComponentRegistry.h"
#include "Framework/Behaviours/BehaviourRegistrations.h"

namespace App
{
    void RegisterBehaviours()
    {
        BehaviourComponentRegistry& registry = BehaviourComponentRegistry::Get();
        for (const BehaviourRegistration& line : GetBehaviourRegistrations())
            registry.Register(line.name, line.makeFactory());
    }
}
