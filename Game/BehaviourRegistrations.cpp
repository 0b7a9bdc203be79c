// Every behaviour the data may name: one line per behaviour, with the kind
// of entity it sits on (InstanceEntity unless it belongs on a layer,
// LevelLayerEntity, or a layout, LevelLayoutEntity; Entity for any kind).
// Adding a behaviour is its own file under Behaviours/ and one line here.
#include "Framework/Assets/SoundOverrides.h"
#include "Framework/Behaviours/BehaviourRegistrations.h"
#include "Framework/Behaviours/ChildTransformBehaviour.h"
#include "Framework/Behaviours/CollectibleObjectBehaviour.h"
#include "Framework/Behaviours/CollectibleObjectGroupBehaviour.h"
#include "Framework/Behaviours/DeadlyBehaviour.h"
#include "Framework/Behaviours/ExplodeOnDeathBehaviour.h"
#include "Framework/Behaviours/KillableEnemyBehaviour.h"
#include "Framework/Behaviours/SpawnChildObjectBehaviour.h"
#include "Framework/Behaviours/SquashStretchBehaviour.h"
#include "Framework/Behaviours/DeviceRotationParallaxEffect.h"
#include "Framework/Behaviours/InputHelper.h"
#include "Framework/Behaviours/OnlyOnMetalBehaviour.h"
#include "Framework/Components/TiledSpriteComponent.h"
#include "Framework/Entities/Entity.h"
#include "Framework/Entities/InstanceEntity.h"
#include "Framework/Entities/LevelLayerEntity.h"
#include "Framework/Entities/LevelLayoutEntity.h"
#include "Framework/Shaders/LayerMaterialBehaviour.h"
#include "Framework/Shaders/RefractAndReflectShader.h"
#include "Framework/Shaders/ReflectionShader.h"
#include "Framework/Shaders/WavyReflectionShader.h"
#include "Framework/UI/Buttons/UiButtonBehaviour.h"
#include "Framework/UI/Buttons/UiButtonScaleBehaviour.h"
#include "Framework/UI/Buttons/UiButtonShadeBehaviour.h"
#include "Framework/UI/Buttons/UiButtonSoundBehaviour.h"
#include "Framework/UI/FitScreenBehaviour.h"
#include "Framework/UI/Navigation/UiScreenPopBehaviour.h"
#include "Framework/UI/Navigation/UiScreenPushBehaviour.h"
#include "Framework/UI/Navigation/UiScreenSwapBehaviour.h"
#include "Framework/UI/Navigation/UiSpecialPopPushBehaviour.h"
#include "Framework/UI/Scroll/UiVerticalScrollLayer.h"
#include "Framework/UI/Startup/SimpleStartupBehaviour.h"
#include "Framework/UI/UiInitialScreenBehaviour.h"
#include "Framework/UI/UiScreenBehaviour.h"
#include "Framework/UI/UiScreenLayerFadeAnimation.h"
#include "Framework/UI/UiScreenLayerMoveAnimation.h"
#include "Framework/UI/UiScreenLayoutMoveAnimation.h"
#include "Framework/UI/UiScreenManager.h"
#include "Framework/UI/UiScreenMenuIsExit.h"
#include "Game/Behaviours/AIBase.h"
#include "Game/Behaviours/AICharacter.h"
#include "Game/Behaviours/AICondition.h"
#include "Game/Behaviours/AITrigger.h"
#include "Game/Behaviours/Door.h"
#include "Game/Behaviours/EmptyBehaviour.h"
#include "Game/Behaviours/GrabbableBlock.h"
#include "Game/Behaviours/LevelRestrictions.h"
#include "Game/Behaviours/PhysicsFilter.h"
#include "Game/Behaviours/Player.h"
#include "Game/Behaviours/PlayerUserInput.h"

namespace App
{
    // Returns the table that pairs each name the data may use with a behaviour class and the
    // entity type it attaches to. The string given to MakeBehaviourRegistration is the exact name
    // the data must write, and no name appears twice. AITrigger, AICondition and the bare AIBase
    // are three separate entries even though the first two derive from the third, so data naming
    // "AIBase" gets the base that does nothing.
    const std::vector<BehaviourRegistration>& GetBehaviourRegistrations()
    {
        // Built once, on the first call, as a function-local static. The language guarantees this
        // initialisation runs once even if several threads call at the same moment, and every
        // later call reuses the same vector. Entries keep the order written here. The first
        // template argument is the entity type each behaviour is made for. For the classes shown
        // in this program, Door, AICharacter, AITrigger and AICondition all derive from a
        // BehaviourComponent of InstanceEntity and are listed with it. Layer-wide effects such as
        // parallax, layer material, layer fade and move animations and vertical scroll use
        // LevelLayerEntity.
        static const std::vector<BehaviourRegistration> list = {
            MakeBehaviourRegistration<Entity, SoundOverrides>("SoundOverrides"),
            MakeBehaviourRegistration<InstanceEntity, OnlyOnMetalBehaviour>("OnlyOnMetalBehaviour"),
            MakeBehaviourRegistration<InstanceEntity, TiledSpriteComponent>("TiledSpriteComponent"),
            MakeBehaviourRegistration<LevelLayoutEntity, InputHelper>("InputHelper"),
            MakeBehaviourRegistration<LevelLayerEntity, DeviceRotationParallaxEffect>("DeviceRotationParallaxEffect"),
            MakeBehaviourRegistration<LevelLayerEntity, LayerMaterialBehaviour>("LayerMaterialBehaviour"),
            MakeBehaviourRegistration<InstanceEntity, ReflectionShader>("ReflectionShader"),
            MakeBehaviourRegistration<InstanceEntity, WavyReflectionShader>("WavyReflectionShader"),
            MakeBehaviourRegistration<InstanceEntity, RefractAndReflectShader>("RefractAndReflectShader"),
            MakeBehaviourRegistration<InstanceEntity, Player>("Player"),
            MakeBehaviourRegistration<InstanceEntity, PlayerUserInput>("PlayerUserInput"),
            MakeBehaviourRegistration<InstanceEntity, GrabbableBlock>("GrabbableBlock"),
            MakeBehaviourRegistration<LevelLayoutEntity, LevelRestrictions>("LevelRestrictions"),
            MakeBehaviourRegistration<InstanceEntity, AICharacter>("AICharacter"),
            MakeBehaviourRegistration<InstanceEntity, AIBase>("AIBase"),
            MakeBehaviourRegistration<InstanceEntity, AITrigger>("AITrigger"),
            MakeBehaviourRegistration<InstanceEntity, AICondition>("AICondition"),
            MakeBehaviourRegistration<InstanceEntity, PhysicsFilter>("PhysicsFilter"),
            MakeBehaviourRegistration<InstanceEntity, Door>("Door"),
            MakeBehaviourRegistration<InstanceEntity, ChildTransformBehaviour>("ChildTransformBehaviour"),
            MakeBehaviourRegistration<InstanceEntity, CollectibleObjectBehaviour>("CollectibleObjectBehaviour"),
            MakeBehaviourRegistration<InstanceEntity, CollectibleObjectGroupBehaviour>("CollectibleObjectGroupBehaviour"),
            MakeBehaviourRegistration<InstanceEntity, DeadlyBehaviour>("DeadlyBehaviour"),
            MakeBehaviourRegistration<InstanceEntity, ExplodeOnDeathBehaviour>("ExplodeOnDeathBehaviour"),
            MakeBehaviourRegistration<InstanceEntity, KillableEnemyBehaviour>("KillableEnemyBehaviour"),
            MakeBehaviourRegistration<InstanceEntity, SpawnChildObjectBehaviour>("SpawnChildObjectBehaviour"),
            MakeBehaviourRegistration<InstanceEntity, SquashStretchBehaviour>("SquashStretchBehaviour"),
            MakeBehaviourRegistration<InstanceEntity, EmptyBehaviour>("EmptyBehaviour"),
            MakeBehaviourRegistration<LevelLayoutEntity, UiScreenManager>("UiScreenManager"),
            MakeBehaviourRegistration<LevelLayoutEntity, UiScreenBehaviour>("UiScreenBehaviour"),
            MakeBehaviourRegistration<LevelLayerEntity, UiScreenLayerFadeAnimation>("UiScreenLayerFadeAnimation"),
            MakeBehaviourRegistration<LevelLayerEntity, UiScreenLayerMoveAnimation>("UiScreenLayerMoveAnimation"),
            MakeBehaviourRegistration<LevelLayoutEntity, UiScreenLayoutMoveAnimation>("UiScreenLayoutMoveAnimation"),
            MakeBehaviourRegistration<LevelLayoutEntity, UiInitialScreenBehaviour>("UiInitialScreenBehaviour"),
            MakeBehaviourRegistration<LevelLayoutEntity, UiScreenMenuIsExit>("UiScreenMenuIsExit"),
            MakeBehaviourRegistration<InstanceEntity, UiButtonBehaviour>("UiButtonBehaviour"),
            MakeBehaviourRegistration<InstanceEntity, UiButtonScaleBehaviour>("UiButtonScaleBehaviour"),
            MakeBehaviourRegistration<InstanceEntity, UiButtonShadeBehaviour>("UiButtonShadeBehaviour"),
            MakeBehaviourRegistration<InstanceEntity, UiButtonSoundBehaviour>("UiButtonSoundBehaviour"),
            MakeBehaviourRegistration<InstanceEntity, UiScreenPushBehaviour>("UiScreenPushBehaviour"),
            MakeBehaviourRegistration<InstanceEntity, UiScreenPopBehaviour>("UiScreenPopBehaviour"),
            MakeBehaviourRegistration<InstanceEntity, UiScreenSwapBehaviour>("UiScreenSwapBehaviour"),
            MakeBehaviourRegistration<InstanceEntity, UiSpecialPopPushBehaviour>("UiSpecialPopPushBehaviour"),
            MakeBehaviourRegistration<InstanceEntity, FitScreenBehaviour>("FitScreenBehaviour"),
            MakeBehaviourRegistration<LevelLayerEntity, UiVerticalScrollLayer>("UiVerticalScrollLayer"),
            MakeBehaviourRegistration<LevelLayoutEntity, SimpleStartupBehaviour>("SimpleStartupBehaviour"),
        };
        // The reference stays valid for the rest of the program because the static vector is
        // destroyed only at exit. Callers may keep it, but it is const and never rebuilt, so it
        // never changes.
        return list;
    }
}
