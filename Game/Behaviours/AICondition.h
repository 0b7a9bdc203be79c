#pragma once
#include "Game/Behaviours/AIBase.h"

namespace App
{
    class AICharacter;
    class ClassEntity;
    class LevelLayerEntity;
    class PhysicsContact;

    // "AICondition": a layer switch of an AI character's script. When a
    // solid fixture of an object of class "TriggerType" meets the switch's
    // own body while the switch's layer is active for the level's first AI
    // character, that character's layer "Layer" turns on and then its layer
    // "DisableLayer" turns off. Without "TriggerType" only objects without a
    // class switch; in a level without an AI character nothing does.
    class AICondition : public AIBase
    {
    public:
        AICondition(Runtime* runtime, InstanceEntity* owner, SharedBehaviourData* data);

        AICharacter* GetCharacter() const { return m_Character; }
        ClassEntity* GetTriggerClass() const { return m_TriggerClass; }
        LevelLayerEntity* GetEnabledLayer() const { return m_Layer; }
        LevelLayerEntity* GetDisabledLayer() const { return m_DisableLayer; }

    private:
        void Activate();
        void OnBeginContact(PhysicsContact* contact);

        AICharacter* m_Character = nullptr;
        ClassEntity* m_TriggerClass = nullptr;
        LevelLayerEntity* m_Layer = nullptr;
        LevelLayerEntity* m_DisableLayer = nullptr;
    };
}
