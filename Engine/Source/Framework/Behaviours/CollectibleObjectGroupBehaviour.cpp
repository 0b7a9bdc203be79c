/*
 * Turns each cell of the owner's cell grid into its own pick-up. Activate, deferred from the
 * constructor, adds one catch circle per cell and keeps them twice: by cell index in
 * m_CellFixtures, and as (fixture, cell) pairs sorted by fixture pointer in m_RemainingCells. It
 * then registers the contact callbacks and gathers the delegates and the effect. A contact finds
 * its fixture by binary search, strikes the cell off at once and schedules CollectCell after the
 * sub-step. SaveState writes the remaining indices, and RestoreState maps them back through
 * m_CellFixtures, so Activate must have run before a restore.
 */
#include "Framework/Behaviours/CollectibleObjectGroupBehaviour.h"

#include "Framework/Behaviours/ICollectibleObjectGroupDelegate.h"
#include "Framework/Components/ActletMatrixComponent.h"
#include "Framework/Entities/ClassEntity.h"
#include "Framework/Entities/InstanceEntity.h"
#include "Framework/Particles/ParticleEffectComponent.h"
#include "Framework/Physics/LevelPhysicsWorld.h"
#include "Framework/Physics/PhysicsComponent.h"
#include "Framework/Physics/PhysicsContact.h"
#include "Framework/Runtime/LevelRuntime.h"
#include "Framework/SaveState/SaveStateFormat.h"
#include "Framework/SaveState/SaveStateReader.h"
#include "Framework/SaveState/SaveStateWriter.h"
#include "ZUtil/Exceptions.h"
#include "ZUtil/Throw.h"

#include <algorithm>
#include <string>

namespace App
{
    namespace
    {
        using Cell = std::pair<b2Fixture*, int32_t>;

        // Compares by fixture pointer alone for lower_bound. The list is sorted as whole pairs,
        // but each fixture belongs to one cell, so that order is the pointer order.
        bool FixtureLess(const Cell& cell, const b2Fixture* fixture) { return cell.first < fixture; }
    }

    CollectibleObjectGroupBehaviour::CollectibleObjectGroupBehaviour(Runtime* runtime, InstanceEntity* owner,
                                                                     SharedBehaviourData* data)
        : BehaviourComponent<InstanceEntity>(runtime, owner, data),
          StateSaveable(dynamic_cast<LevelRuntime*>(runtime), SaveOrder),
          m_Level(dynamic_cast<LevelRuntime*>(runtime))
    {
        if (m_Level)
            m_Level->AddDeferredCall([this] { Activate(); }, GetIntProperty("activatePriority", 0));
    }

    void CollectibleObjectGroupBehaviour::Activate()
    {
        std::vector<ClassEntity*> collectors;
        ReadClassList("collectorClasses", collectors);
        // Scales the catch radius: a cell half width of 8 with "physicsScale" 0.75 gives circles
        // of radius 6.
        m_PhysicsScale = GetFloatProperty("physicsScale", 1.0f);
        InstanceEntity* owner = GetOwner();

        ActletMatrixComponent* cells = owner->GetActletMatrixComponent();
        PhysicsComponent* physics = owner->GetPhysicsComponent();
        // Without a grid or a physics component both lists stay empty: nothing is ever collected,
        // and a saved state naming any cell fails to restore.
        if (cells && physics)
        {
            const int32_t count = cells->GetActletCount();
            const float radius = m_PhysicsScale * cells->GetActletHalfSize().x;
            // Sized to the full count so that every cell index has a slot, including cells whose
            // circle is missing.
            m_CellFixtures.assign(static_cast<std::size_t>(count), nullptr);
            m_RemainingCells.reserve(static_cast<std::size_t>(count));
            for (int32_t i = 0; i < count; ++i)
                if (b2Fixture* fixture = physics->AddCircleFixture(cells->GetActletPosition(i), radius))
                {
                    m_CellFixtures[static_cast<std::size_t>(i)] = fixture;
                    m_RemainingCells.emplace_back(fixture, i);
                }
            // The sort enables the lower_bound lookup in OnCollectorContact.
            std::sort(m_RemainingCells.begin(), m_RemainingCells.end());
        }

        if (LevelPhysicsWorld* world = m_Level->GetPhysicsWorld())
        {
            for (ClassEntity* collector : collectors)
                world->AddBeginContactCallbackForClass(
                    owner, collector, [this](PhysicsContact* contact) { OnCollectorContact(contact); });
            // Disabling every contact in pre-solve stops the circles from pushing anything while
            // their contacts still begin.
            world->AddPreSolveCallback(owner, [](PhysicsContact* contact) { contact->SetEnabled(false); });
        }
        owner->ForEachComponent<ICollectibleObjectGroupDelegate>(
            [this](ICollectibleObjectGroupDelegate* delegate) { m_Delegates.push_back(delegate); });
        if (ClassEntity* effectClass = GetClassProperty("effect"))
            m_Effect = m_Level->GetOrCreateInstanceOfClass(effectClass, owner->GetLayer());
        // The behaviour is saved under the owner's save mask.
        SetSaveMask(owner->GetSaveMask());
    }

    void CollectibleObjectGroupBehaviour::OnCollectorContact(PhysicsContact* contact)
    {
        b2Fixture* fixture = contact->GetFixture();
        const auto found = std::lower_bound(m_RemainingCells.begin(), m_RemainingCells.end(), fixture, FixtureLess);
        // Fixtures not in the list are ignored, such as an already collected cell or any other
        // fixture on the body.
        if (found == m_RemainingCells.end() || found->first != fixture)
            return;
        const int32_t cell = found->second;
        // Struck off now, so that the cell is collected exactly once.
        m_RemainingCells.erase(found);
        InstanceEntity* collector = contact->GetOtherEntity();
        m_Level->GetPhysicsWorld()->AddPostStepListener(
            [this, cell, collector](const ZUtil::TimeStep&) { CollectCell(cell, collector); }, CollectOrder, true);
    }

    void CollectibleObjectGroupBehaviour::CollectCell(int32_t cell, InstanceEntity* collector)
    {
        InstanceEntity* owner = GetOwner();
        ActletMatrixComponent* cells = owner->GetActletMatrixComponent();
        // Without a grid nothing happens, although the cell was already struck off when the
        // contact began.
        if (!cells)
            return;
        for (ICollectibleObjectGroupDelegate* delegate : m_Delegates)
            delegate->OnCellCollected(cell, collector);
        if (m_Effect)
            if (ParticleEffectComponent* particles = m_Effect->GetParticleEffectComponent())
            {
                // Cell positions are relative to the owner: an owner at (10, 5) with a cell at (2,
                // -1) bursts the effect at (12, 4).
                m_Effect->SetPosition(owner->GetPosition() + cells->GetActletPosition(cell));
                particles->Explode(0);
            }
        cells->SetActletVisible(cell, false);
        // The remaining list was already shortened when the contact began, so the owner dies on
        // collecting the cell that emptied it.
        if (m_RemainingCells.empty())
            owner->SetAlive(false);
    }

    b2Fixture* CollectibleObjectGroupBehaviour::GetCellFixture(int32_t cell) const
    {
        // Negative or too-large indices give null; so does a cell that never got a circle.
        if (cell < 0 || static_cast<std::size_t>(cell) >= m_CellFixtures.size())
            return nullptr;
        return m_CellFixtures[static_cast<std::size_t>(cell)];
    }

    std::vector<int32_t> CollectibleObjectGroupBehaviour::GetRemainingCells() const
    {
        std::vector<int32_t> remaining;
        remaining.reserve(m_RemainingCells.size());
        for (const Cell& cell : m_RemainingCells)
            remaining.push_back(cell.second);
        // m_RemainingCells is ordered by pointer values, which change from run to run, so the
        // indices are sorted to give a stable ascending order.
        std::sort(remaining.begin(), remaining.end());
        return remaining;
    }

    void CollectibleObjectGroupBehaviour::SaveState(SaveStateWriter& writer, uint32_t)
    {
        const std::vector<int32_t> remaining = GetRemainingCells();
        // Written as a Set type code, the count, then one record per remaining cell index; the
        // mask is not used.
        writer.WriteTypeCode(SaveStateFormat::Set);
        writer.WriteUInt32(static_cast<uint32_t>(remaining.size()));
        for (int32_t cell : remaining)
            writer.WriteRecord(cell);
    }

    void CollectibleObjectGroupBehaviour::RestoreState(SaveStateReader& reader, uint32_t)
    {
        reader.ExpectTypeCode(SaveStateFormat::Set);
        uint32_t count = 0;
        reader.ReadUInt32(count);
        // A count above the grid size can't be valid, and rejecting it before reserve keeps a
        // corrupt count from causing a huge allocation.
        if (count > m_CellFixtures.size())
            ZUtil::Throw<ZUtil::DeserializationException>(
                "Framework/Behaviours/CollectibleObjectGroupBehaviour", __LINE__,
                "Saved state names " + std::to_string(count) + " remaining cells of a grid of " +
                    std::to_string(m_CellFixtures.size()));
        // Everything is read and checked before anything changes.
        std::vector<Cell> remaining;
        remaining.reserve(count);
        for (uint32_t i = 0; i < count; ++i)
        {
            int32_t cell = -1;
            reader.ReadRecord(cell);
            // One null check covers both indices outside the grid and cells that have no circle.
            b2Fixture* fixture = GetCellFixture(cell);
            if (!fixture)
                ZUtil::Throw<ZUtil::DeserializationException>(
                    "Framework/Behaviours/CollectibleObjectGroupBehaviour", __LINE__,
                    "Saved state names cell " + std::to_string(cell) + ", which the grid of " +
                        std::to_string(m_CellFixtures.size()) + " cells has no catch circle for");
            remaining.emplace_back(fixture, cell);
        }
        std::sort(remaining.begin(), remaining.end());
        // After sorting, a repeated index sits next to its equal pair: a saved {3, 3} gives two
        // identical (fixture, 3) entries that adjacent_find reports.
        const auto twice = std::adjacent_find(remaining.begin(), remaining.end());
        if (twice != remaining.end())
            ZUtil::Throw<ZUtil::DeserializationException>("Framework/Behaviours/CollectibleObjectGroupBehaviour",
                                                          __LINE__,
                                                          "Saved state names cell " + std::to_string(twice->second) +
                                                              " twice among the remaining cells");
        // Only the remaining list is replaced; cell visibility and the owner's life are left as
        // they are.
        m_RemainingCells = std::move(remaining);
    }
}
