#pragma once
#include "Framework/Behaviours/BehaviourComponent.h"
#include "Framework/Entities/InstanceEntity.h"
#include "Game/Behaviours/IPlayerInput.h"
#include "ZUtil/TimeStep.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace App
{
    class AITrigger;
    class LevelLayerEntity;
    class PhysicsContact;
    class Player;

    // "AICharacter": the input of a scripted player character. Every physics
    // sub-step it answers the Player's questions from the command objects
    // (AITrigger) its body's main fixture touches, counting only those on
    // its active layers: the script's states. It starts with the layer
    // "InitialAI" active; layer switches (AICondition) change the set. It
    // never restarts or leaves the level. Meeting another player character,
    // both drop what they carry and change places.
    class AICharacter : public BehaviourComponent<InstanceEntity>, public IPlayerInput
    {
    public:
        static constexpr const char* InitialLayerName = "InitialAI";
        // Seconds "Pickup" and "Drop" stand still before the next command.
        static constexpr float HandlingWait = 0.5f;
        // Seconds a "Pickup", "Drop" or "Jump" object stays silent after it
        // was obeyed.
        static constexpr float CoolDown = 1.0f;
        // At most one swap in this many seconds.
        static constexpr float SwapInterval = 0.1f;

        AICharacter(Runtime* runtime, InstanceEntity* owner, SharedBehaviourData* data);

        int32_t GetHorizontalDirection() override { return m_Direction; }
        bool IsJumpHeld() override { return m_Jump; }
        bool WasActionPressed() override { return m_Action; }
        void SetOnGround(bool onGround) override { m_OnGround = onGround; }
        void SetCarrying(bool carrying) override { m_Carrying = carrying; }

        bool IsLayerActive(const LevelLayerEntity* layer) const;
        void EnableLayer(LevelLayerEntity* layer);
        void DisableLayer(LevelLayerEntity* layer);
        const std::vector<LevelLayerEntity*>& GetActiveLayers() const { return m_ActiveLayers; }

        // The command objects touched now, in the order kept between steps.
        const std::vector<AITrigger*>& GetTouchedTriggers() const { return m_Touched; }
        // The order of the last step's obeying (empty while waiting).
        const std::vector<AITrigger*>& GetObeyingOrder() const { return m_Obeying; }
        float GetWaitTime() const { return m_WaitTime; }
        float GetClock() const { return m_Clock; }

        // Changes places with another player character, after a sub-step.
        void SwapWith(Player* other);

    private:
        void Activate();
        // The layer named "InitialAI"; null when the level has none.
        LevelLayerEntity* FindInitialLayer() const;
        bool IsOwnMainFixtureContact(PhysicsContact* contact) const;
        void OnBeginContact(PhysicsContact* contact);
        void OnEndContact(PhysicsContact* contact);
        void OnPreStep(const ZUtil::TimeStep& step);
        void Execute(AITrigger* trigger);
        void Forget(AITrigger* trigger);
        bool IsCoolingDown(const AITrigger* trigger) const;
        void StartCoolDown(const AITrigger* trigger);

        int32_t m_Direction = 0;
        bool m_Action = false;
        bool m_Jump = false;
        // Kept in the order of the objects' ids, so that the obeying order
        // of objects the ordering rule does not tell apart is the same in
        // every run.
        std::vector<AITrigger*> m_Touched;
        // The touched objects in obeying order, rebuilt every sub-step in
        // place.
        std::vector<AITrigger*> m_Obeying;
        float m_WaitTime = 0.0f;
        bool m_OnGround = true;
        bool m_Carrying = false;
        float m_Clock = 0.0f;
        float m_LastSwapTime = 0.0f;
        std::vector<LevelLayerEntity*> m_ActiveLayers;
        // The clock time until which an object stays silent, for the objects
        // still silent: an entry that has run out is dropped before one is
        // added, so the list stays as short as the commands obeyed within a
        // second and walking a long script allocates nothing.
        std::vector<std::pair<const AITrigger*, float>> m_CoolDowns;
    };
}
