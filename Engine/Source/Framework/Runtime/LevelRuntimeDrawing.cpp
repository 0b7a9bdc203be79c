// The factories of the components that draw objects.
#include "Framework/Components/SpriteComponent.h"
#include "Framework/Entities/InstanceEntity.h"
#include "Framework/Runtime/LevelRuntime.h"

namespace App
{
    SpriteComponent* LevelRuntime::CreateSpriteComponent(InstanceEntity* owner)
    {
        CreationScope scope(this);
        auto* sprite = new SpriteComponent(this, owner);
        AddComponent(sprite);
        return sprite;
    }
}
