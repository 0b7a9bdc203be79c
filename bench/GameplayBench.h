#pragma once
// What the gameplay benchmarks share: the fixtures the character and crate
// behaviours add to their bodies, added by hand to a scene without
// behaviours, so that a baseline can step the same physical scene.
#include "DataBuilder/ProjectFileWriter.h"
#include "Framework/Physics/PhysicsComponent.h"
#include "Game/Behaviours/Player.h"

#include <box2d/b2_fixture.h>

#include <vector>

namespace FenmoorBench
{
    // A character's: a carry box that collides with nothing until a crate is
    // carried, and a grab sensor on each side reaching grabRange beyond it.
    inline void AddCharacterFixtures(App::PhysicsComponent* body, float grabRange)
    {
        b2Fixture* carry = body->AddBoxFixture(0.0f, 0.0f, 10.0f, 10.0f);
        b2Filter none = carry->GetFilterData();
        none.categoryBits = 0;
        carry->SetFilterData(none);
        const float w = body->GetHalfSize().x;
        body->AddBoxSensor(-w, 0.0f, grabRange, 5.0f);
        body->AddBoxSensor(w, 0.0f, grabRange, 5.0f);
    }

    // A benchmark character's behaviours, ids id and id + 1: a Player with a
    // 100-high, 200-wide jump and a throw 60 high and 120 far (and any
    // further properties), moved by the benchmark's own "BenchInput".
    inline std::vector<Fenmoor::DataBuilder::BehaviourRecord> BenchPlayerBehaviours(
        uint64_t id, const Fenmoor::DataBuilder::Properties& more = {})
    {
        Fenmoor::DataBuilder::BehaviourRecord player, input;
        player.id = id;
        player.name = "Player";
        player.properties = {{"jumpHeight", "100"},
                             {"maxJumpWidth", "200"},
                             {"throwHeight", "60"},
                             {"throwXDistance", "120"}};
        player.properties.insert(player.properties.end(), more.begin(), more.end());
        input.id = id + 1;
        input.name = "BenchInput";
        return {player, input};
    }

    // A crate's: a sensor strip along each of its four faces.
    inline void AddCrateFaceStrips(App::PhysicsComponent* body)
    {
        const b2Vec2 h = body->GetHalfSize();
        body->AddBoxSensor(0.0f, h.y, h.x - 10.0f, 2.0f);
        body->AddBoxSensor(h.x, 0.0f, 2.0f, h.y - 10.0f);
        body->AddBoxSensor(0.0f, -h.y, h.x - 10.0f, 2.0f);
        body->AddBoxSensor(-h.x, 0.0f, 2.0f, h.y - 10.0f);
    }

    // Pick-ups and throws while a benchmark runs, counted from the
    // characters' hands changing.
    struct HandCounter
    {
        std::vector<bool> carrying;
        long long changes = 0;
        void Count(const std::vector<App::Player*>& players)
        {
            carrying.resize(players.size(), false);
            for (std::size_t i = 0; i < players.size(); ++i)
            {
                const bool now = players[i]->IsCarrying();
                changes += now != carrying[i];
                carrying[i] = now;
            }
        }
    };
}
