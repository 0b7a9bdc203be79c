#pragma once
#include "Framework/Behaviours/BehaviourComponent.h"
#include "Framework/SaveState/StateSaveable.h"

#include <cstdint>
#include <utility>
#include <vector>

class b2Fixture;

namespace App
{
    class ICollectibleObjectGroupDelegate;
    class InstanceEntity;
    class LevelRuntime;
    class PhysicsContact;

    // A grid of pick-ups on one object drawn as a cell grid
    // ("CollectibleObjectGroupBehaviour", on objects): each cell gets a catch
    // circle on the object's body (radius "physicsScale" times the cell's
    // half width, at the cell's centre) and is collected once when an object
    // of a collector class touches it: the delegates hear which cell, the
    // shared effect object bursts there, the cell is hidden, and the last
    // cell kills the object. Never collides; saves the cells still to take.
    class CollectibleObjectGroupBehaviour : public BehaviourComponent<InstanceEntity>, public StateSaveable
    {
    public:
        static constexpr int32_t SaveOrder = 0;
        static constexpr int32_t CollectOrder = -1;

        CollectibleObjectGroupBehaviour(Runtime* runtime, InstanceEntity* owner, SharedBehaviourData* data);

        void CollectCell(int32_t cell, InstanceEntity* collector);
        InstanceEntity* GetEffect() const { return m_Effect; }
        // The catch circle of a cell; null for a cell without one.
        b2Fixture* GetCellFixture(int32_t cell) const;
        // The cells not yet touched by a collector, ascending.
        std::vector<int32_t> GetRemainingCells() const;
        std::size_t GetRemainingCount() const { return m_RemainingCells.size(); }

        // The remaining cells are saved as their indices in the grid.
        void SaveState(SaveStateWriter& writer, uint32_t mask) override;
        void RestoreState(SaveStateReader& reader, uint32_t mask) override;

    private:
        void Activate();
        void OnCollectorContact(PhysicsContact* contact);

        LevelRuntime* m_Level;
        std::vector<ICollectibleObjectGroupDelegate*> m_Delegates;
        InstanceEntity* m_Effect = nullptr;
        float m_PhysicsScale = 1.0f;
        // Cell index -> its catch circle (null when Box2D refused one).
        std::vector<b2Fixture*> m_CellFixtures;
        // The remaining cells as (fixture, cell) sorted by fixture, looked up
        // by the fixture a contact names.
        std::vector<std::pair<b2Fixture*, int32_t>> m_RemainingCells;
    };
}
