#pragma once
#include "Framework/Behaviours/BehaviourComponent.h"
#include "Framework/Entities/InstanceEntity.h"
#include "ZUtil/TimeStep.h"

namespace App
{
    class LevelStaticEntity;
    class PhysicsContact;
    class Player;

    // "Door": a player character that touches the door's body leaves for the
    // next level (the door's own "nextLevel", else its main layout's). A
    // "death" door kills instead; a "fake" door does nothing until the
    // level's first player character has once been below ArmHeight. The
    // door needs a body to be touched; a detector body lets the character
    // walk into it.
    class Door : public BehaviourComponent<InstanceEntity>
    {
    public:
        static constexpr float ArmHeight = 120.0f;
        static constexpr float ExitFade = 0.35f;

        Door(Runtime* runtime, InstanceEntity* owner, SharedBehaviourData* data);

        bool IsFake() const { return m_Fake; }
        bool IsDeath() const { return m_Death; }
        bool IsArmed() const { return m_Armed; }
        LevelStaticEntity* GetNextLevel() const { return m_NextLevel; }

        // Plays "win", pauses the main layout and the physics world ("exit")
        // and asks for the next level through black; nothing without one,
        // or when that level cannot be switched to.
        void Exit();

    private:
        void Activate();
        void OnPreStep(const ZUtil::TimeStep& step);
        void OnBeginContact(PhysicsContact* contact);

        Player* m_Player = nullptr;
        LevelStaticEntity* m_NextLevel = nullptr;
        bool m_Fake = false;
        bool m_Death = false;
        bool m_Armed = false;
        // An exit is queued for after the sub-step: whatever else of the
        // character touches the door in the same sub-step (its body and the
        // box of a carried crate) leaves through it once.
        bool m_ExitQueued = false;
        // The next level cannot be switched to (said once): the door stays
        // shut.
        bool m_LeadsNowhere = false;
    };
}
