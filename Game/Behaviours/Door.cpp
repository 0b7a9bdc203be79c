/*
 * A door that reacts when a solid fixture of a Player entity touches it. A death door queues the
 * player's death. Otherwise an exit is queued for after the physics sub-step, unless the door is
 * fake and not yet armed; it arms once the level's player's y drops below ArmHeight. Exit checks
 * the next level, plays a sound, pauses the layout and physics, and asks the project to load it
 * with fades. The next level comes from the door's own "nextLevel", or failing that from the main
 * layout's.
 */
#include "Game/Behaviours/Door.h"

#include "Framework/Entities/LevelLayoutEntity.h"
#include "Framework/Entities/LevelStaticEntity.h"
#include "Framework/Physics/LevelPhysicsWorld.h"
#include "Framework/Physics/PhysicsComponent.h"
#include "Framework/Physics/PhysicsContact.h"
#include "Framework/Runtime/LevelRuntime.h"
#include "Framework/Runtime/ProjectRuntime.h"
#include "Game/Behaviours/Player.h"
#include "ZLog/Log.h"

#include <box2d/b2_fixture.h>

namespace App
{
    Door::Door(Runtime* runtime, InstanceEntity* owner, SharedBehaviourData* data)
        : BehaviourComponent<InstanceEntity>(runtime, owner, data)
    {
        if (auto* level = dynamic_cast<LevelRuntime*>(runtime))
            level->AddDeferredCall([this] { Activate(); }, 0);
    }

    void Door::Activate()
    {
        LevelRuntime* level = GetOwner()->GetRuntime();
        if (LevelPhysicsWorld* world = level->GetPhysicsWorld())
        {
            world->AddPreStepListener([this](const ZUtil::TimeStep& step) { OnPreStep(step); }, 0);
            world->AddBeginContactCallback(GetOwner(), [this](PhysicsContact* contact) { OnBeginContact(contact); });
        }
        m_Player = level->GetComponent<Player>();
        m_Fake = GetBoolProperty("fake", false);
        m_Death = GetBoolProperty("death", false);

        // A level names its successor once, on its main layout, for every
        // door without its own.
        ProjectRuntime* project = level->GetProjectRuntime();
        if (!project)
            return;
        // The door's own property wins; the main layout's is read only when this lookup yields
        // nothing.
        m_NextLevel = project->FindEntity<LevelStaticEntity>(GetProperties()->GetEntityId("nextLevel"));
        if (!m_NextLevel && level->GetMainLayout())
            m_NextLevel = project->FindEntity<LevelStaticEntity>(
                level->GetMainLayout()->GetProperties()->GetEntityId("nextLevel"));
    }

    void Door::OnPreStep(const ZUtil::TimeStep&)
    {
        const PhysicsComponent* physics = GetOwner()->GetPhysicsComponent();
        // Checked every sub-step until armed; arming is permanent, so every later step returns
        // here at once.
        if (!physics || !physics->GetBody() || !m_Player || !m_Fake || m_Armed)
            return;
        if (m_Player->GetOwner()->GetY() < ArmHeight)
            m_Armed = true;
    }

    void Door::OnBeginContact(PhysicsContact* contact)
    {
        if (contact->GetOtherFixture()->IsSensor())
            return;
        InstanceEntity* other = contact->GetOtherEntity();
        Player* player = other ? other->FindComponent<Player>() : nullptr;
        if (!player)
            return;
        LevelPhysicsWorld* world = GetOwner()->GetRuntime()->GetPhysicsWorld();
        // Death and leaving change bodies and pause the world: after the
        // sub-step, never inside Box2D's.
        if (m_Death)
        {
            // Checked before fake, so a death door kills even while unarmed, and each such contact
            // queues its own Die.
            world->AddPostStepListener([player](const ZUtil::TimeStep&) { player->Die(); }, 0, true);
            return;
        }
        if ((m_Fake && !m_Armed) || m_ExitQueued)
            return;
        // The flag stops several fixtures touching in one step from queuing several exits. It is
        // cleared before Exit runs, so a later contact can try again.
        m_ExitQueued = true;
        world->AddPostStepListener(
            [this](const ZUtil::TimeStep&) {
                m_ExitQueued = false;
                Exit();
            },
            0, true);
    }

    void Door::Exit()
    {
        // Once a check has failed, m_LeadsNowhere keeps the door shut without checking or warning
        // again.
        if (!m_NextLevel || m_LeadsNowhere)
            return;
        LevelRuntime* level = GetOwner()->GetRuntime();
        ProjectRuntime* project = level->GetProjectRuntime();
        // A door to a level that cannot be switched to stays shut, said
        // once: pausing the level for a switch that never comes would leave
        // the player on a frozen screen.
        if (project)
            if (const std::string why = project->CheckLevel(*m_NextLevel); !why.empty())
            {
                m_LeadsNowhere = true;
                ZLog::Log::GetInstance()->Write(ZLog::LOG_WARNING, "Door",
                                                "Door " + GetOwner()->GetName() + ": " + why);
                return;
            }
        GetOwner()->PlaySound("win", 1.0f, 1.0f);
        // Both the main layout and the physics world are paused, so the level stands still while
        // the load fades out.
        if (level->GetMainLayout())
            level->GetMainLayout()->SetPaused(true);
        if (LevelPhysicsWorld* world = level->GetPhysicsWorld())
            world->SetPaused(true, "exit");
        if (project)
            project->LoadLevel(m_NextLevel, false, ExitFade, ExitFade, ProjectRuntime::Colour(0.0f, 0.0f, 0.0f, 1.0f));
    }
}
