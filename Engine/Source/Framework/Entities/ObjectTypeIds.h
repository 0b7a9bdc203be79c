#pragma once
#include "Framework/EntityId.h"

namespace App
{
    // The type ids of an object description that select the built-in
    // component placed objects get. 2 is defined by the data and selects
    // nothing; any other value selects nothing either.
    namespace ObjectTypeIds
    {
        inline const EntityId Sprite(1, 0);
        inline const EntityId Unused(2, 0);
        inline const EntityId Text(3, 0);
        inline const EntityId Camera(4, 0);
        inline const EntityId ParticleEffect(5, 0);
        inline const EntityId Physics(6, 0);
        inline const EntityId ActletMatrix(7, 0);
    }
}
