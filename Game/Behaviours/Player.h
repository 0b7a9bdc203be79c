#pragma once
#include "Framework/Behaviours/BehaviourComponent.h"
#include "Framework/Entities/InstanceEntity.h"
#include "Framework/Physics/GroundTracker.h"
#include "ZUtil/TimeStep.h"

#include <box2d/b2_math.h>

#include <cstdint>
#include <string>

class b2Fixture;

namespace App
{
    class AnimationInstance;
    class GrabbableBlock;
    class IPlayerInput;
    class LevelRestrictions;
    class LevelStaticEntity;
    class PhysicsContact;
    struct PlayerMove;

    // "Player": turns an object with a physics body and a sprite into a
    // playable character driven by the first IPlayerInput of its entity (the
    // user's keys or a script). Every move is decided once per physics
    // sub-step from the input's answers, and the body's velocity is set
    // outright rather than pushed by forces. Facing is the sign of the
    // object's horizontal scale.
    //
    // Spread over files by concern: set-up and death here, the per-step
    // movement in PlayerSteps.cpp, the launch in PlayerLaunch.cpp and the
    // reach into the body, ground tracker, sprite and sounds in
    // PlayerLinks.cpp.
    class Player : public BehaviourComponent<InstanceEntity>
    {
    public:
        // Sounds of the same kind closer together than this play once.
        static constexpr float JumpSoundInterval = 0.2f;
        static constexpr float LandSoundInterval = 0.2f;
        static constexpr float StepSoundInterval = 0.3f;
        // A character faster than this (world units per second) runs.
        static constexpr float RunSpeed = 10.0f;
        // On the ground for longer than this before it walks or idles.
        static constexpr float SettleTime = 0.05f;

        Player(Runtime* runtime, InstanceEntity* owner, SharedBehaviourData* data);
        ~Player() override;

        // The launch (vx, vy) that rises height and lands width further on
        // at the take-off height under the vertical gravity (world units).
        // Gravity pointing up gives the zero vector. So does data that
        // leaves no positive, finite time of flight (height 0, gravity 0, a
        // negative height); usable is then set false, else true.
        static b2Vec2 ComputeLaunchVelocity(float height, float width, float gravity, bool* usable = nullptr);

        // Kills the character once: its alive flag goes off (its body and
        // sprite follow it) and "death" plays. Later calls do nothing.
        void Die();

        bool IsFacingRight() const { return GetOwner()->GetScaleX() > 0.0f; }
        bool IsCarrying() const { return m_CarriedBlock != nullptr; }
        const b2Vec2& GetJumpVelocity() const { return m_JumpVelocity; }
        const b2Vec2& GetCarryingJumpVelocity() const { return m_CarryingJumpVelocity; }
        const b2Vec2& GetThrowVelocity() const { return m_ThrowVelocity; }
        int32_t GetLatchedDirection() const { return m_LatchedDirection; }
        LevelRestrictions* GetRestrictions() const { return m_Restrictions; }
        IPlayerInput* GetInput() const { return m_Input; }

    private:
        void Activate();
        // The three launches from the behaviour's data, with one warning
        // naming the keys whose values give no usable launch.
        void ReadLaunchVelocities(float gravity);

        // PlayerSteps.cpp
        void Update(const ZUtil::TimeStep& step);
        void OnPreStep(const ZUtil::TimeStep& step);
        void OnPostStep(const ZUtil::TimeStep& step);
        void OnPostSolve(PhysicsContact* contact);
        void ChooseAnimation(const b2Vec2& velocity);
        void ApplyMove(const PlayerMove& move);

        // PlayerLinks.cpp: the owner's body, ground tracker, sprite,
        // animations and sounds.
        bool HasBody() const;
        b2Vec2 GetBodyVelocity() const;
        void SetBodyVelocity(const b2Vec2& velocity);
        void SetBodyGravityScale(float scale);
        void AttachGroundTracker();
        bool IsOnGround() const;
        bool HasLanded() const;
        float GetTimeInGroundState() const;
        bool HasSprite() const;
        void CreateAnimations();
        // The animation the sprite shows is a grab or throw still playing.
        bool IsGrabOrThrowPlaying() const;
        void ShowAnimation(AnimationInstance* animation);
        void PlayOwnSound(const char* name);

        LevelRestrictions* m_Restrictions = nullptr;
        IPlayerInput* m_Input = nullptr;
        AnimationInstance* m_Idle = nullptr;
        AnimationInstance* m_Run = nullptr;
        AnimationInstance* m_Jump = nullptr;
        AnimationInstance* m_RunHold = nullptr;
        AnimationInstance* m_IdleHold = nullptr;
        AnimationInstance* m_Grab = nullptr;
        AnimationInstance* m_Throw = nullptr;
        GroundTracker m_GroundTracker;
        b2Vec2 m_JumpVelocity{0.0f, 0.0f};
        b2Vec2 m_CarryingJumpVelocity{0.0f, 0.0f};
        b2Vec2 m_ThrowVelocity{0.0f, 0.0f};
        int32_t m_LatchedDirection = 0;
        b2Fixture* m_CarryBox = nullptr;
        GrabbableBlock* m_CarriedBlock = nullptr;
        b2Fixture* m_GrabSensors[2] = {nullptr, nullptr};
        GrabbableBlock* m_BlocksAtSensors[2] = {nullptr, nullptr};
        float m_DeadTime = 0.0f;
        // "toTheRightLevel" cannot be switched to (said once).
        bool m_RightEdgeLeadsNowhere = false;
        float m_JumpSoundTimer = 0.0f;
        float m_LandSoundTimer = 0.0f;
        float m_StepSoundTimer = 0.0f;

        // ---- Death, restart and leaving the level (PlayerDeath.cpp) ----
    public:
        // Frame time summed from the first update that finds the character
        // dead to its automatic restart.
        static constexpr float RestartDelay = 0.6f;
        // Restart and exit fade out and in through black this long; walking
        // off the right edge fades through white.
        static constexpr float RestartFade = 0.35f;
        static constexpr float RightEdgeFade = 1.0f;
        // A level's right edge; its bottom edge is y = 0.
        static constexpr float RightEdgeX = 650.0f;
        // A contact pressing harder than this (Box2D's normal impulse at its
        // first point) crushes the character.
        static constexpr float CrushImpulse = 500.0f;

        float GetDeadTime() const { return m_DeadTime; }

    private:
        // Per frame, after the sound timers: the automatic restart after
        // death, the restart key, the exit key.
        void RestartOrExit(const ZUtil::TimeStep& step);
        // After each sub-step's animation choice: falling out of the bottom
        // and walking off the right edge.
        void FallOrLeaveRight();
        // In the post-solve, before anything else there: a crushing
        // contact kills right after the sub-step.
        void CheckCrush(PhysicsContact* contact);
        // Pauses the main layout and the physics world ("exit"): nothing
        // moves while the screen fades out.
        void PauseForExit();
        // Whether the level can be switched to; when not, one line naming
        // what (the property or level that led there) and why. Nothing is
        // paused for a switch that would never come.
        bool CanLeaveFor(const LevelStaticEntity* level, const std::string& what) const;

        // ---- Crates (PlayerCarry.cpp): grab sensors beside the body, a carry
        // box that collides in place of a carried crate, picking up, throwing,
        // pushing and letting go.
    public:
        // A carried crate collides through a box this much smaller than it,
        // in width and in height.
        static constexpr float CarryBoxShrink = 4.0f;
        // The carry box lets go of its crate when it lands harder than this.
        static constexpr float DropImpulse = 20.0f;
        // Lets go of the carried crate, if any (its body comes back on).
        void ReleaseCarriedBlock();
        GrabbableBlock* GetCarriedBlock() const { return m_CarriedBlock; }
        // Where the centre of a carried crate belongs: on top of the body.
        b2Vec2 GetCarryPosition(const GrabbableBlock* block) const;
        b2Vec2 GetCarryOffset(const GrabbableBlock* block) const;
        // Twice the half size of the crate's body; zero without one.
        static b2Vec2 GetBlockSize(const GrabbableBlock* block);
        // The crate in the grab sensor on the side the character faces.
        GrabbableBlock* GetBlockOnFacingSide() const;
        b2Fixture* GetCarryBox() const { return m_CarryBox; }
        // 0 left, 1 right.
        b2Fixture* GetGrabSensor(int32_t side) const { return m_GrabSensors[side]; }

    private:
        void AddCarryFixtures();
        void AddCarryCallbacks();
        // Pick-up on the ground, throw anywhere, with their restrictions.
        void GrabOrThrow(const b2Vec2& velocity, bool onGround);
        void ShapeCarryBox();
        void SetCarryBoxCategory(uint16_t category);
        // Restarts a grab or throw animation, when there is one, and shows it.
        void PlayOnce(AnimationInstance* animation);
        void OnBeginContact(PhysicsContact* contact);
        void OnEndContact(PhysicsContact* contact);
        void OnPreSolve(PhysicsContact* contact);
        // The carry box's part of the post-solve: a hard landing lets go.
        void OnCarryBoxPostSolve(PhysicsContact* contact);
        // The carry box's category as last set: filters change only on a
        // change, since each change makes Box2D filter its contacts anew.
        uint16_t m_CarryBoxCategory = 0;
        // ---- end of crates
    };
}
