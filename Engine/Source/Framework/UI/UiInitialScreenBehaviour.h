#pragma once
#include "Framework/Behaviours/BehaviourComponent.h"
#include "Framework/Entities/LevelLayoutEntity.h"

namespace App
{
    // Names the first screen of the level's screen stack ("screen"): at its
    // activation it asks the manager to show it, without transition, at the
    // start of the next update pass.
    class UiInitialScreenBehaviour : public BehaviourComponent<LevelLayoutEntity>
    {
    public:
        UiInitialScreenBehaviour(Runtime* runtime, LevelLayoutEntity* owner, SharedBehaviourData* data);

    private:
        void Activate();
    };
}
