#pragma once
#include <cstdint>

namespace App
{
    class InstanceEntity;

    // A component of a collectible group that hears which cell was taken.
    class ICollectibleObjectGroupDelegate
    {
    public:
        virtual ~ICollectibleObjectGroupDelegate() = default;
        // Once per collected cell, before the effect and the hiding of the
        // cell.
        virtual void OnCellCollected(int32_t cell, InstanceEntity* collector) = 0;
    };
}
