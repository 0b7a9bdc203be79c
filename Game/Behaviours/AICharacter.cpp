/*
 * Turns the command objects a character touches into the input a Player reads each physics
 * sub-step. Begin and end contacts on the owner's main solid fixture add and remove AITrigger
 * objects in a list kept sorted by owner id. Before every sub-step OnPreStep clears the last
 * input, copies that list, reorders it by position and runs each command whose layer is active and
 * that is not cooling down, stopping once a wait starts. Touching another Player queues a place
 * swap for after the sub-step. All setup waits for a deferred call queued at construction.
 */
#include "Game/Behaviours/AICharacter.h"

#include "Framework/Entities/LevelLayerEntity.h"
#include "Framework/Physics/LevelPhysicsWorld.h"
#include "Framework/Physics/PhysicsComponent.h"
#include "Framework/Physics/PhysicsContact.h"
#include "Framework/Runtime/LevelRuntime.h"
#include "Game/Behaviours/AIObeyingOrder.h"
#include "Game/Behaviours/AITrigger.h"
#include "Game/Behaviours/Player.h"

#include <box2d/b2_fixture.h>

#include <algorithm>

namespace App
{
    namespace
    {
        // Touched objects are kept by their owners' ids.
        bool IsKeptBefore(const AITrigger* a, const AITrigger* b)
        {
            const uint64_t idA = a->GetOwner()->GetId().GetValue();
            const uint64_t idB = b->GetOwner()->GetId().GetValue();
            // Ties on id fall back to the trigger's address, so two different triggers never
            // compare equal and lower_bound lands on exactly the one sought.
            return idA != idB ? idA < idB : a < b;
        }
    }

    AICharacter::AICharacter(Runtime* runtime, InstanceEntity* owner, SharedBehaviourData* data)
        : BehaviourComponent<InstanceEntity>(runtime, owner, data)
    {
        // Outside a LevelRuntime no setup is queued, so no contacts or steps ever reach this
        // component and its input stays at rest.
        if (auto* level = dynamic_cast<LevelRuntime*>(runtime))
            level->AddDeferredCall([this] { Activate(); }, 0);
    }

    void AICharacter::Activate()
    {
        LevelRuntime* level = GetOwner()->GetRuntime();
        // Room for every layer and a good many touched objects: switching
        // layers and walking over objects allocate nothing in play.
        m_ActiveLayers.reserve(level->GetLayers().size() + 1);
        // 16 is only the starting capacity; longer lists still grow.
        m_Touched.reserve(16);
        m_Obeying.reserve(16);
        m_CoolDowns.reserve(16);
        // A null entry when the level has no such layer: it matches nothing
        // the data places on a layer.
        m_ActiveLayers.push_back(FindInitialLayer());
        if (LevelPhysicsWorld* world = level->GetPhysicsWorld())
        {
            world->AddBeginContactCallback(GetOwner(), [this](PhysicsContact* contact) { OnBeginContact(contact); });
            world->AddEndContactCallback(GetOwner(), [this](PhysicsContact* contact) { OnEndContact(contact); });
            // Registered for every sub-step, so the input is rebuilt before each one the Player
            // reads.
            world->AddPreStepListener([this](const ZUtil::TimeStep& step) { OnPreStep(step); }, 0);
        }
    }

    LevelLayerEntity* AICharacter::FindInitialLayer() const
    {
        // A layer's entity name is built from ids and can never be
        // "InitialAI": the name the level data gives the layer counts too.
        return FindLayerNamed(GetOwner()->GetRuntime(), InitialLayerName);
    }

    bool AICharacter::IsLayerActive(const LevelLayerEntity* layer) const
    {
        return std::find(m_ActiveLayers.begin(), m_ActiveLayers.end(), layer) != m_ActiveLayers.end();
    }

    void AICharacter::EnableLayer(LevelLayerEntity* layer)
    {
        // No layer is listed twice, so the single erase in DisableLayer removes a layer
        // completely.
        if (!IsLayerActive(layer))
            m_ActiveLayers.push_back(layer);
    }

    void AICharacter::DisableLayer(LevelLayerEntity* layer)
    {
        const auto found = std::find(m_ActiveLayers.begin(), m_ActiveLayers.end(), layer);
        if (found != m_ActiveLayers.end())
            m_ActiveLayers.erase(found);
    }

    bool AICharacter::IsOwnMainFixtureContact(PhysicsContact* contact) const
    {
        const PhysicsComponent* physics = GetOwner()->GetPhysicsComponent();
        const b2Fixture* fixture = contact->GetFixture();
        // Only the owner's own main solid fixture counts. The other side may be a sensor, so
        // sensor command objects are seen, but a contact with no entity on the other side is
        // ignored.
        return physics && fixture == physics->GetMainFixture() && !fixture->IsSensor() && contact->GetOtherEntity();
    }

    void AICharacter::OnBeginContact(PhysicsContact* contact)
    {
        if (!IsOwnMainFixtureContact(contact))
            return;
        InstanceEntity* other = contact->GetOtherEntity();
        // Bodies move only between sub-steps.
        if (Player* player = other->FindComponent<Player>())
            GetOwner()->GetRuntime()->GetPhysicsWorld()->AddPostStepListener(
                [this, player](const ZUtil::TimeStep&) { SwapWith(player); }, 0, true);
        if (AITrigger* trigger = other->FindComponent<AITrigger>())
        {
            // A sorted insert that skips a trigger already held, so a second begin contact from
            // the same trigger adds nothing. Example: with ids 3 and 9 held, a trigger on id 5
            // lands between them.
            const auto at = std::lower_bound(m_Touched.begin(), m_Touched.end(), trigger, IsKeptBefore);
            if (at == m_Touched.end() || *at != trigger)
                m_Touched.insert(at, trigger);
        }
    }

    void AICharacter::OnEndContact(PhysicsContact* contact)
    {
        if (!IsOwnMainFixtureContact(contact))
            return;
        if (AITrigger* trigger = contact->GetOtherEntity()->FindComponent<AITrigger>())
            Forget(trigger);
    }

    void AICharacter::Forget(AITrigger* trigger)
    {
        const auto at = std::lower_bound(m_Touched.begin(), m_Touched.end(), trigger, IsKeptBefore);
        if (at != m_Touched.end() && *at == trigger)
            m_Touched.erase(at);
    }

    // Every output is cleared first, so a command acts for one sub-step only, and Right or Left
    // must still be touched next step to keep walking. The clock runs during waits too, so
    // cooldowns expire meanwhile. Example: a 0.5 s wait at 1/60 s steps skips obeying for about 30
    // steps.
    void AICharacter::OnPreStep(const ZUtil::TimeStep& step)
    {
        const float delta = step.GetDelta();
        m_Clock += delta;
        m_Direction = 0;
        m_Action = false;
        m_Jump = false;
        m_Obeying.clear();
        if (m_WaitTime > 0.0f)
        {
            m_WaitTime -= delta;
            return;
        }

        // The loop obeys a copy for two reasons. A Wait calls Forget, which erases from m_Touched
        // mid-loop. The positional sort must also not disturb the id order kept there.
        m_Obeying.assign(m_Touched.begin(), m_Touched.end());
        AIObeyingOrder::Sort(m_Obeying, [](const AITrigger* trigger) { return trigger->GetOwner()->GetPosition(); });
        for (AITrigger* trigger : m_Obeying)
        {
            // A command that sets a positive wait stops the rest of this step's commands.
            // Otherwise later commands override earlier ones, so touching Right at x 1 and Left at
            // x 2 ends with direction -1.
            if (m_WaitTime > 0.0f)
                break;
            Execute(trigger);
        }
    }

    void AICharacter::Execute(AITrigger* trigger)
    {
        // Triggers on inactive layers stay touched but are skipped, so a layer switch changes what
        // is obeyed without any new contact.
        if (!IsLayerActive(trigger->GetOwner()->GetLayer()))
            return;
        if (IsCoolingDown(trigger))
            return;

        switch (trigger->GetCommand())
        {
        case AITrigger::Command::Right:
            m_Direction = 1;
            break;
        case AITrigger::Command::Left:
            m_Direction = -1;
            break;
        case AITrigger::Command::Pickup:
        case AITrigger::Command::Drop:
            // Pick up with empty hands, throw while carrying.
            if (m_Carrying != (trigger->GetCommand() == AITrigger::Command::Drop))
                break;
            // Reached only when the hands match the command, since Pickup while carrying and Drop
            // while empty broke out above. The action stops walking for HandlingWait, and through
            // the break in OnPreStep it ends this step's obeying.
            m_Direction = 0;
            m_WaitTime = HandlingWait;
            m_Action = true;
            StartCoolDown(trigger);
            break;
        case AITrigger::Command::Jump:
            // In the air a Jump does nothing and starts no cooldown, so a Jump still touched on
            // landing fires then.
            if (!m_OnGround)
                break;
            m_Jump = true;
            StartCoolDown(trigger);
            break;
        // A WaitTime of 0 sets no wait, so later commands still run this step; a Wait never starts
        // a cooldown.
        case AITrigger::Command::Wait:
            // Once per touch: forgotten until the contact begins again.
            m_WaitTime = trigger->GetWaitTime();
            Forget(trigger);
            break;
        case AITrigger::Command::None:
            break;
        }
    }

    bool AICharacter::IsCoolingDown(const AITrigger* trigger) const
    {
        // A trigger is silent while its stored end time is at or after the clock. Expired entries
        // may linger until the next StartCoolDown prunes them.
        for (const auto& entry : m_CoolDowns)
            if (entry.first == trigger)
                return entry.second >= m_Clock;
        return false;
    }

    void AICharacter::StartCoolDown(const AITrigger* trigger)
    {
        const float clock = m_Clock;
        // Drops this trigger's old entry and every expired one before adding, so each trigger has
        // at most one entry. Example: a trigger obeyed at clock 3.0 stays silent until 4.0.
        m_CoolDowns.erase(std::remove_if(m_CoolDowns.begin(), m_CoolDowns.end(),
                                         [trigger, clock](const std::pair<const AITrigger*, float>& entry) {
                                             return entry.first == trigger || entry.second < clock;
                                         }),
                          m_CoolDowns.end());
        m_CoolDowns.emplace_back(trigger, clock + CoolDown);
    }

    void AICharacter::SwapWith(Player* other)
    {
        // Throttles swaps: with the last swap at 2.00, a call at 2.05 returns because 2.10 is
        // later. m_LastSwapTime starts at 0, so no swap happens before the clock passes 0.1.
        if (m_LastSwapTime + SwapInterval > m_Clock)
            return;
        m_LastSwapTime = m_Clock;
        // A longer pending wait is cut to HandlingWait; a shorter one is kept.
        m_WaitTime = std::min(m_WaitTime, HandlingWait);

        if (Player* own = GetOwner()->FindComponent<Player>())
            own->ReleaseCarriedBlock();
        other->ReleaseCarriedBlock();

        InstanceEntity* otherOwner = other->GetOwner();
        const b2Vec2 a = GetOwner()->GetPosition();
        const b2Vec2 b = otherOwner->GetPosition();
        // n is the unit vector from the other body to this one, and each body is placed one unit
        // beyond the other's old spot. Example: self at (0,0) and other at (3,0) give n (-1,0), so
        // self moves to (4,0) and the other to (-1,0). On the same point Box2D leaves the zero
        // vector unnormalised, so neither moves.
        b2Vec2 n = a - b;
        n.Normalize();
        GetOwner()->SetPosition(b - n);
        otherOwner->SetPosition(a + n);
    }
}
