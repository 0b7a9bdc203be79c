/*
 * Runs a crate's physics-side state. Activate is deferred to the level's set-up calls; it reads
 * the properties, adds four thin sensor strips along the body's faces, and registers contact,
 * post-solve and post-step callbacks. Begin and end contacts keep a list, per face strip, of the
 * fixtures touching it, and IsGrabbable reads the list for the face that is up now. Each post-step
 * moves a carried crate along its glide toward the carrier, picks the push or idle animation from
 * the flag a player set during the sub-step, then clears that flag and starts or stops the looping
 * slide sound. Post-solve turns hard impacts into a rate-limited knock.
 */
#include "Game/Behaviours/GrabbableBlock.h"

#include "Framework/Components/AnimationInstance.h"
#include "Framework/Components/SpriteComponent.h"
#include "Framework/Physics/LevelPhysicsWorld.h"
#include "Framework/Physics/PhysicsComponent.h"
#include "Framework/Physics/PhysicsContact.h"
#include "Framework/Runtime/LevelRuntime.h"
#include "Game/Behaviours/Player.h"
#include "ZAudio/ISoundManager.h"
#include "ZEngine/Application.h"

#include <box2d/b2_fixture.h>

#include <algorithm>
#include <cmath>

namespace App
{
    namespace
    {
        // The manager is reached through the runtime's application. With no application this
        // returns null, and the slide loop is then neither started nor stopped through it.
        ZAudio::ISoundManager* SoundManager(const InstanceEntity* owner)
        {
            ZEngine::Application* application = owner->GetRuntime()->Runtime::GetApplication();
            return application ? application->GetSoundManager() : nullptr;
        }
    }

    GrabbableBlock::GrabbableBlock(Runtime* runtime, InstanceEntity* owner, SharedBehaviourData* data)
        : BehaviourComponent<InstanceEntity>(runtime, owner, data), m_GroundTracker(owner->GetRuntime())
    {
        for (std::vector<Touch>& touching : m_Touching)
            touching.reserve(8);
        if (auto* level = dynamic_cast<LevelRuntime*>(runtime))
            level->AddDeferredCall([this] { Activate(); }, 0);
    }

    // A running slide loop is stopped when the crate goes away, since only this path and
    // UpdateSlideSound stop it.
    GrabbableBlock::~GrabbableBlock() { StopSlideSound(); }

    void GrabbableBlock::Activate()
    {
        InstanceEntity* owner = GetOwner();
        LevelRuntime* level = owner->GetRuntime();
        LevelPhysicsWorld* world = level->GetPhysicsWorld();
        if (world)
        {
            world->AddBeginContactCallback(owner, [this](PhysicsContact* contact) { OnBeginContact(contact); });
            world->AddEndContactCallback(owner, [this](PhysicsContact* contact) { OnEndContact(contact); });
            world->AddPostSolveCallback(owner, [this](PhysicsContact* contact) { OnPostSolve(contact); });
            world->AddPostStepListener([this](const ZUtil::TimeStep& step) { OnPostStep(step); }, 0);
        }
        m_Idle = level->CreateAnimationInstanceByName(owner, "idle");
        m_Push = level->CreateAnimationInstanceByName(owner, "push");
        m_Pushable = GetBoolProperty("pushable", false);
        m_Grabbable = GetBoolProperty("grabbable", false);
        m_ImpactImpulse = GetFloatProperty("impactImpulse", 50.0f);
        // The strips need a body; without one m_FaceSensors stays null, no contact matches a face,
        // and the up face always counts as clear.
        AddFaceSensors();
        // Only a pushable crate in a physics world tracks the ground; UpdateSlideSound asks the
        // tracker before it starts the loop.
        if (m_Pushable && world)
            m_GroundTracker.Attach(owner, false);
        // "slide" goes to the sound manager by its sample's name, which the
        // manager knows only once its sound set has loaded it.
        if (m_Pushable)
            owner->LoadSoundSet("slide");
    }

    void GrabbableBlock::AddFaceSensors()
    {
        PhysicsComponent* physics = GetOwner()->GetPhysicsComponent();
        if (!physics || !physics->GetBody())
            return;
        // Arguments are centre x, centre y and half extents. For example, half size (30, 20) gives
        // top and bottom strips 20 half-wide and 2 half-thick at y = ±20, and side strips 2
        // half-wide and 10 half-high at x = ±30.
        const b2Vec2 half = physics->GetHalfSize();
        const b2Vec2 across(half.x - FaceInset, FaceHalfThickness);
        const b2Vec2 upright(FaceHalfThickness, half.y - FaceInset);
        m_FaceSensors[Top] = physics->AddBoxSensor(0.0f, half.y, across);
        m_FaceSensors[Right] = physics->AddBoxSensor(half.x, 0.0f, upright);
        m_FaceSensors[Bottom] = physics->AddBoxSensor(0.0f, -half.y, across);
        m_FaceSensors[Left] = physics->AddBoxSensor(-half.x, 0.0f, upright);
    }

    GrabbableBlock::Face GrabbableBlock::GetUpSensorIndex() const
    {
        // The checks run in order and the first match wins. At angle 0 (sin 0, cos 1) the result
        // is Top; at 90° (sin 1) it is Right; at 180° (cos -1) it is Bottom. At 45° (sin ≈ 0.71)
        // the result is Right, because that test comes first.
        const b2Vec2 sinCos = GetOwner()->GetAngleSinCos();
        if (sinCos.x >= 0.5f)
            return Right;
        if (sinCos.y <= -0.5f)
            return Bottom;
        if (sinCos.x <= -0.5f)
            return Left;
        return Top;
    }

    bool GrabbableBlock::IsGrabbable() const
    {
        // Only solid fixtures on the up face block lifting; sensors touching it, such as another
        // crate's face strips, do not.
        for (const Touch& touch : m_Touching[GetUpSensorIndex()])
            if (!touch.first->IsSensor())
                return false;
        return m_Grabbable && !m_Carrier;
    }

    void GrabbableBlock::SetCarrier(Player* carrier)
    {
        // The glide restarts from where the crate is now. The body is disabled exactly while there
        // is a carrier, so the body does not act on the crate while Glide sets its position.
        m_Carrier = carrier;
        m_CarryTime = 0.0f;
        m_StartPosition = GetOwner()->GetPosition();
        if (PhysicsComponent* physics = GetOwner()->GetPhysicsComponent())
            physics->SetEnabled(carrier == nullptr);
    }

    void GrabbableBlock::Throw(const b2Vec2& velocity)
    {
        if (PhysicsComponent* physics = GetOwner()->GetPhysicsComponent())
            physics->SetLinearVelocity(velocity);
    }

    void GrabbableBlock::OnBeginContact(PhysicsContact* contact)
    {
        const b2Fixture* own = contact->GetFixture();
        const Touch touch(contact->GetOtherFixture(), contact->GetOtherChildIndex());
        // Contacts of the crate's main fixture match no strip and are ignored. The find keeps each
        // (fixture, child) pair at most once per face, even if a begin arrives twice.
        for (int32_t face = 0; face < 4; ++face)
            if (own == m_FaceSensors[face])
            {
                std::vector<Touch>& touching = m_Touching[face];
                if (std::find(touching.begin(), touching.end(), touch) == touching.end())
                    touching.push_back(touch);
            }
    }

    void GrabbableBlock::OnEndContact(PhysicsContact* contact)
    {
        const b2Fixture* own = contact->GetFixture();
        const Touch touch(contact->GetOtherFixture(), contact->GetOtherChildIndex());
        for (int32_t face = 0; face < 4; ++face)
            if (own == m_FaceSensors[face])
            {
                std::vector<Touch>& touching = m_Touching[face];
                // An end for a pair that is not listed leaves the list unchanged.
                touching.erase(std::remove(touching.begin(), touching.end(), touch), touching.end());
            }
    }

    // For threshold 50: impulse 40 gives -1 (silent); 50 gives u = 0 and volume 0.25; 75 gives u =
    // 0.5 and volume 0.625; 100 or more gives 1. A NaN impulse fails the first test and stays
    // silent.
    float GrabbableBlock::ImpactVolume(float impulse, float threshold)
    {
        if (!(impulse >= threshold))
            return -1.0f;
        const float u = (impulse - threshold) / threshold;
        if (u <= 0.0f)
            return 0.25f;
        if (u >= 1.0f)
            return 1.0f;
        return 0.25f + 0.75f * u;
    }

    void GrabbableBlock::OnPostSolve(PhysicsContact* contact)
    {
        // A player standing on or walking against a crate it may not push
        // holds it still in that contact; that is no impact.
        if (contact->IsImmovable())
            return;
        // The timer must exceed the interval since the last knock, and a non-positive
        // "impactImpulse" turns knocks off entirely. The timer is reset here and grows in
        // OnPostStep.
        if (!(m_ImpactTimer > ImpactSoundInterval) || !(m_ImpactImpulse > 0.0f))
            return;
        // Only the first manifold point's normal impulse is weighed.
        const float volume = ImpactVolume(contact->GetNormalImpulse(0), m_ImpactImpulse);
        if (volume < 0.0f)
            return;
        GetOwner()->PlaySound(m_Grabbable ? "crate" : "thud", volume, 1.0f);
        m_ImpactTimer = 0.0f;
    }

    void GrabbableBlock::OnPostStep(const ZUtil::TimeStep& step)
    {
        InstanceEntity* owner = GetOwner();
        PhysicsComponent* physics = owner->GetPhysicsComponent();
        SpriteComponent* sprite = owner->GetSpriteComponent();
        // Without a body or sprite the whole step is skipped, including the impact timer, so
        // knocks stay rate-limited by sub-steps that actually ran.
        if (!physics || !physics->GetBody() || !sprite)
            return;
        if (m_Carrier)
        {
            m_CarryTime += step.GetDelta();
            Glide();
        }
        // MarkPushed sets the flag during a sub-step and it is cleared right after, so "push"
        // shows only for sub-steps in which a player pushed. A missing animation leaves the
        // sprite's current one.
        if (AnimationInstance* shown = m_Pushed ? m_Push : m_Idle)
            sprite->SetAnimationInstance(shown);
        m_Pushed = false;
        if (m_Pushable)
            UpdateSlideSound();
        m_ImpactTimer += step.GetDelta();
    }

    // The carry target is read every step, so after the glide (t clamped to 1, position = target)
    // the crate keeps following the carrier.
    void GrabbableBlock::Glide()
    {
        // Up fast, across late: the crate clears what stands beside it
        // before it swings over the carrier's head.
        const float t = std::clamp(m_CarryTime / GlideTime, 0.0f, 1.0f);
        // At t = 0.5 the vertical share is 0.75 - 0.0625 = 0.6875 and the horizontal share is
        // 0.375 - 0.0625 = 0.3125; both are 0 at t = 0 and 1 at t = 1.
        const float up = 1.5f * t - 0.5f * t * t * t;
        const float across = 1.5f * t * t - 0.5f * t * t * t;
        const b2Vec2 target = m_Carrier->GetCarryPosition(this);
        GetOwner()->SetPosition(m_StartPosition.x + (target.x - m_StartPosition.x) * across,
                                m_StartPosition.y + (target.y - m_StartPosition.y) * up);
    }

    void GrabbableBlock::UpdateSlideSound()
    {
        const b2Vec2 velocity = GetOwner()->GetPhysicsComponent()->GetLinearVelocity();
        // A handle of 0 means no loop, so the loop starts once and, if PlaySound returns 0, it is
        // tried again next step.
        if (std::fabs(velocity.x) >= SlideSpeed && m_GroundTracker.IsOnGround())
        {
            if (m_SlideSound == 0)
                if (ZAudio::ISoundManager* sound = SoundManager(GetOwner()))
                    m_SlideSound = sound->PlaySound("slide", GetOwner()->GetPosition(), 1.0f, 1.0f, true);
        }
        else
            StopSlideSound();
    }

    void GrabbableBlock::StopSlideSound()
    {
        if (m_SlideSound == 0)
            return;
        if (ZAudio::ISoundManager* sound = SoundManager(GetOwner()))
            sound->StopSound(m_SlideSound);
        // The handle is cleared even without a manager, so a later step may start a fresh loop.
        m_SlideSound = 0;
    }
}
