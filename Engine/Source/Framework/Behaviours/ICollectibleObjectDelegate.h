#pragma once

namespace App
{
    class InstanceEntity;

    // A component of a collectible object that hears of its collection
    // (found by type on the object when the collectible is set up).
    class ICollectibleObjectDelegate
    {
    public:
        virtual ~ICollectibleObjectDelegate() = default;
        // Once per collection, before the effect and the object's death.
        virtual void OnCollected(InstanceEntity* collector) = 0;
    };
}
