// How the player character dies by itself (crushed, fallen out of the
// level), and how it restarts the level, leaves it for the start level, or
// walks off its right edge into the next one. The level runtime that owns
// the Player ends with each of these: the new level builds a new Player.
#include "Game/Behaviours/IPlayerInput.h"
#include "Game/Behaviours/Player.h"

#include "Framework/Entities/LevelLayoutEntity.h"
#include "Framework/Entities/LevelStaticEntity.h"
#include "Framework/Entities/ProjectEntity.h"
#include "Framework/Physics/LevelPhysicsWorld.h"
#include "Framework/Physics/PhysicsContact.h"
#include "Framework/Runtime/LevelRuntime.h"
#include "Framework/Runtime/ProjectRuntime.h"
#include "ZLog/Log.h"

namespace App
{
    namespace
    {
        const ProjectRuntime::Colour Black(0.0f, 0.0f, 0.0f, 1.0f);
        const ProjectRuntime::Colour White(1.0f, 1.0f, 1.0f, 1.0f);
    }

    void Player::RestartOrExit(const ZUtil::TimeStep& step)
    {
        const bool restartPressed = m_Input && m_Input->WasRestartPressed();
        bool restartDue = false;
        if (!GetOwner()->IsAlive())
        {
            const float previous = m_DeadTime;
            m_DeadTime += step.GetDelta();
            restartDue = previous < RestartDelay && m_DeadTime >= RestartDelay;
        }

        LevelRuntime* level = GetOwner()->GetRuntime();
        ProjectRuntime* project = level->GetProjectRuntime();
        if (restartDue || restartPressed)
        {
            PlayOwnSound("restart");
            if (project && level->GetMainLayout())
                project->LoadLevelOfLayout(level->GetMainLayout(), false, RestartFade, RestartFade, Black);
        }
        // Independent of the restart: when both are asked for in one frame
        // the exit, asked last, is the one that happens.
        if (m_Input && m_Input->WasExitPressed() && project && project->GetProjectEntity())
        {
            const EntityId id = project->GetProjectEntity()->GetProperties()->GetEntityId("startLevel");
            LevelStaticEntity* start = project->FindEntity<LevelStaticEntity>(id);
            if (CanLeaveFor(start, "the start level " + std::to_string(id.GetValue())))
            {
                PlayOwnSound("restart");
                PauseForExit();
                project->LoadLevel(start, false, RestartFade, RestartFade, Black);
            }
        }
    }

    void Player::FallOrLeaveRight()
    {
        InstanceEntity* owner = GetOwner();
        if (owner->GetY() <= 0.0f)
            Die();
        if (owner->IsPaused() || owner->GetX() < RightEdgeX)
            return;
        ProjectRuntime* project = owner->GetRuntime()->GetProjectRuntime();
        const EntityId id = GetProperties()->GetEntityId("toTheRightLevel");
        LevelStaticEntity* next = project ? project->FindEntity<LevelStaticEntity>(id) : nullptr;
        if (!next || m_RightEdgeLeadsNowhere)
            return;
        // Said once: the character stays past the edge until it walks back.
        if (!CanLeaveFor(next, "\"toTheRightLevel\""))
        {
            m_RightEdgeLeadsNowhere = true;
            return;
        }
        PlayOwnSound("restart");
        // The paused world takes no further sub-step: the change is asked
        // for once.
        PauseForExit();
        project->LoadLevel(next, false, RightEdgeFade, RightEdgeFade, White);
    }

    void Player::CheckCrush(PhysicsContact* contact)
    {
        // The carry box's contacts are the carried crate's business.
        if (m_CarryBox && contact->GetFixture() == m_CarryBox)
            return;
        if (!(contact->GetNormalImpulse(0) > CrushImpulse))
            return;
        // Not inside the Box2D step: death turns the body off.
        if (LevelPhysicsWorld* world = GetOwner()->GetRuntime()->GetPhysicsWorld())
            world->AddPostStepListener([this](const ZUtil::TimeStep&) { Die(); }, 0, true);
    }

    bool Player::CanLeaveFor(const LevelStaticEntity* level, const std::string& what) const
    {
        const ProjectRuntime* project = GetOwner()->GetRuntime()->GetProjectRuntime();
        std::string why;
        if (!level)
            why = "it names no level of the project.";
        else if (project)
            why = project->CheckLevel(*level);
        if (why.empty())
            return true;
        ZLog::Log::GetInstance()->Write(ZLog::LOG_WARNING, "Player",
                                        "Player " + GetOwner()->GetName() + ", " + what + ": " + why);
        return false;
    }

    void Player::PauseForExit()
    {
        LevelRuntime* level = GetOwner()->GetRuntime();
        if (level->GetMainLayout())
            level->GetMainLayout()->SetPaused(true);
        if (LevelPhysicsWorld* world = level->GetPhysicsWorld())
            world->SetPaused(true, "exit");
    }
}
