#pragma once
#include "Framework/Behaviours/BehaviourComponent.h"
#include "Framework/Entities/InstanceEntity.h"
#include "Framework/Physics/GroundTracker.h"
#include "ZUtil/TimeStep.h"

#include <box2d/b2_math.h>

#include <cstdint>
#include <utility>
#include <vector>

class b2Fixture;

namespace App
{
    class AnimationInstance;
    class PhysicsContact;
    class Player;

    // "GrabbableBlock": a crate that player characters pick up, carry, throw
    // and push. It answers whether it may be lifted (nothing solid lies on
    // the face that is up now) or pushed, glides into the carried position
    // and follows its carrier, shows "push" while pushed, loops "slide"
    // while a pushable crate slides along the ground, and knocks ("crate" or
    // "thud") when it hits something hard.
    class GrabbableBlock : public BehaviourComponent<InstanceEntity>
    {
    public:
        // Seconds from the pick-up until the crate sits at its carry position.
        static constexpr float GlideTime = 0.15f;
        // Impacts closer together than this play one sound.
        static constexpr float ImpactSoundInterval = 0.25f;
        // A pushable crate on the ground at least this fast (world units per
        // second) slides audibly.
        static constexpr float SlideSpeed = 5.0f;
        // The face strips stop this far short of each corner, and are this
        // thick on each side of the face.
        static constexpr float FaceInset = 10.0f;
        static constexpr float FaceHalfThickness = 2.0f;

        enum Face : int32_t
        {
            Top = 0,
            Right = 1,
            Bottom = 2,
            Left = 3,
        };

        GrabbableBlock(Runtime* runtime, InstanceEntity* owner, SharedBehaviourData* data);
        ~GrabbableBlock() override;

        // Free to be taken, with nothing solid resting on the face up now.
        bool IsGrabbable() const;
        bool IsPushable() const { return m_Pushable; }
        // Taken by a player (the body goes off and the crate glides to it),
        // or released with null (the body comes back on where it is).
        void SetCarrier(Player* carrier);
        Player* GetCarrier() const { return m_Carrier; }
        // A player pushes it in this sub-step.
        void MarkPushed() { m_Pushed = true; }
        void Throw(const b2Vec2& velocity);

        // The face strip that points up at the object's present angle.
        Face GetUpSensorIndex() const;
        float GetCarryTime() const { return m_CarryTime; }
        bool IsSlideSoundPlaying() const { return m_SlideSound != 0; }
        // The volume of an impact of normal impulse p against a threshold:
        // 0.25 at the threshold rising to 1 at twice it; below it no sound
        // (negative).
        static float ImpactVolume(float impulse, float threshold);

    private:
        // A fixture touching a face strip, and which child of its shape.
        using Touch = std::pair<const b2Fixture*, int32_t>;

        void Activate();
        void AddFaceSensors();
        void OnBeginContact(PhysicsContact* contact);
        void OnEndContact(PhysicsContact* contact);
        void OnPostSolve(PhysicsContact* contact);
        void OnPostStep(const ZUtil::TimeStep& step);
        void Glide();
        void UpdateSlideSound();
        void StopSlideSound();

        GroundTracker m_GroundTracker;
        AnimationInstance* m_Idle = nullptr;
        AnimationInstance* m_Push = nullptr;
        bool m_Pushable = false;
        bool m_Grabbable = false;
        float m_ImpactImpulse = 50.0f;
        Player* m_Carrier = nullptr;
        float m_CarryTime = 0.0f;
        b2Vec2 m_StartPosition{0.0f, 0.0f};
        bool m_Pushed = false;
        b2Fixture* m_FaceSensors[4] = {nullptr, nullptr, nullptr, nullptr};
        // Per face, each touching fixture (and shape child) once; flat lists
        // with room for a few, so contacts coming and going allocate nothing.
        std::vector<Touch> m_Touching[4];
        int64_t m_SlideSound = 0;
        float m_ImpactTimer = 0.0f;
    };
}
