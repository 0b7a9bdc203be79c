#pragma once
#include "Framework/Behaviours/BehaviourComponentFactory.h"
#include "Framework/Behaviours/BehaviourOwnerKind.h"

#include <memory>
#include <vector>

namespace App
{
    // One line of the registration list: a behaviour's registered name, the
    // kind of entity it sits on, and how to make its factory.
    struct BehaviourRegistration
    {
        const char* name;
        BehaviourOwnerKind ownerKind;
        std::unique_ptr<BehaviourComponentFactory> (*makeFactory)();
    };

    // The line of behaviour class T on owners of type EntityT.
    template <class EntityT, class T>
    BehaviourRegistration MakeBehaviourRegistration(const char* name)
    {
        return BehaviourRegistration{name, BehaviourOwnerKindOf<EntityT>::value,
                                     &CreateBehaviourComponentFactory<EntityT, T>};
    }

    // The list of every behaviour the data may name. Static libraries drop
    // source files nothing refers to, so behaviours cannot register
    // themselves from file-scope initialisers: the game keeps this one list
    // (Game/BehaviourRegistrations.cpp), one line per behaviour.
    const std::vector<BehaviourRegistration>& GetBehaviourRegistrations();

    // Registers every line of the list; the framework entry calls it before
    // the project is read. Running it again changes nothing.
    void RegisterBehaviours();
}
