#pragma once
#include "Framework/Behaviours/BehaviourOwnerKind.h"

#include <memory>

namespace App
{
    class ComponentBase;
    class Entity;
    class Runtime;
    class SharedBehaviourData;

    // Makes one behaviour class for owners of one kind.
    class BehaviourComponentFactory
    {
    public:
        virtual ~BehaviourComponentFactory() = default;
        // The new behaviour (owned by the runtime), or null when the owner is
        // missing or of another kind.
        virtual ComponentBase* Create(Runtime* runtime, Entity* owner, SharedBehaviourData* data) const = 0;
        virtual BehaviourOwnerKind GetOwnerKind() const = 0;
    };

    // The factory of behaviour class T for owners of type EntityT (Entity for
    // any kind). T is constructed from (runtime, owner, data).
    template <class EntityT, class T>
    std::unique_ptr<BehaviourComponentFactory> CreateBehaviourComponentFactory()
    {
        class ActualBehaviourComponentFactory : public BehaviourComponentFactory
        {
        public:
            ComponentBase* Create(Runtime* runtime, Entity* owner, SharedBehaviourData* data) const override
            {
                EntityT* typedOwner = dynamic_cast<EntityT*>(owner);
                if (!typedOwner)
                    return nullptr;
                return new T(runtime, typedOwner, data);
            }
            BehaviourOwnerKind GetOwnerKind() const override { return BehaviourOwnerKindOf<EntityT>::value; }
        };
        return std::make_unique<ActualBehaviourComponentFactory>();
    }
}
