// The factories of the components that draw objects. Each component is
// listed with its owner's components (buttons and pages find their owner's
// sprite and text there) and with the level's.
#include "Framework/Behaviours/SpacingBehaviour.h"
#include "Framework/Components/ActletMatrixComponent.h"
#include "Framework/Components/SpriteComponent.h"
#include "Framework/Components/TextComponent.h"
#include "Framework/Entities/InstanceEntity.h"
#include "Framework/Runtime/LevelRuntime.h"

namespace App
{
    // Every factory here follows the same order. It opens a scope, constructs, adds the component
    // to the owner when there is one, then adds it to the level. Deferred calls queued by the
    // constructor run when the scope closes, after both lists hold the component.
    SpriteComponent* LevelRuntime::CreateSpriteComponent(InstanceEntity* owner)
    {
        CreationScope scope(this);
        auto* sprite = new SpriteComponent(this, owner);
        if (owner)
            owner->AddComponent(sprite);
        AddComponent(sprite);
        return sprite;
    }

    // Same filing as the sprite; a null owner leaves the component listed only with the level.
    ActletMatrixComponent* LevelRuntime::CreateActletMatrixComponent(InstanceEntity* owner)
    {
        CreationScope scope(this);
        auto* actlets = new ActletMatrixComponent(this, owner);
        if (owner)
            owner->AddComponent(actlets);
        AddComponent(actlets);
        return actlets;
    }

    // Filed like the sprite, so an owner's button or page can find it among its components.
    TextComponent* LevelRuntime::CreateTextComponent(InstanceEntity* owner)
    {
        CreationScope scope(this);
        auto* text = new TextComponent(this, owner);
        if (owner)
            owner->AddComponent(text);
        AddComponent(text);
        return text;
    }

    // Unlike the other three, this is built with null as its third constructor argument.
    SpacingBehaviour* LevelRuntime::CreateSpacingBehaviour(InstanceEntity* owner)
    {
        CreationScope scope(this);
        auto* spacing = new SpacingBehaviour(this, owner, nullptr);
        if (owner)
            owner->AddComponent(spacing);
        AddComponent(spacing);
        return spacing;
    }
}
