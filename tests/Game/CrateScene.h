#pragma once
// The gameplay scene with crates: 32 x 32 crates ("GrabbableBlock") beside a
// character that reaches 10 units beyond its sides, and the contacts and
// fixtures the crate tests look into.
#include "GameplayScene.h"

#include "Framework/Physics/LevelPhysicsWorld.h"
#include "Framework/Physics/PhysicsComponent.h"
#include "Game/Behaviours/GrabbableBlock.h"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world_callbacks.h>

#include <filesystem>
#include <string>

namespace FenmoorTest
{
    struct CrateScene : PlayerScene
    {
        static constexpr float CrateSize = 32.0f;
        // The character's right edge is at StartX + 16.
        static constexpr float HeroHalf = 16.0f;

        static DB::Properties Reaching(DB::Properties player = DefaultJump())
        {
            player.push_back({"grabRange", "10"});
            return player;
        }

        explicit CrateScene(DB::Properties player = Reaching(), DB::Properties layout = {})
            : PlayerScene(std::move(player), std::move(layout))
        {
            // The crates' animation set "Crate": "idle" and "push", beside
            // the character's in the scene's working folder.
            WriteSolidAnimationSet(std::filesystem::path("Media") / "Anims" / "Crate", 160, 100, 40, {"idle", "push"});
        }

        // A crate whose left edge is gap units right of the character's
        // right edge (negative gap: its right edge that far left of the
        // character's left edge), resting on the ground.
        void AddCrate(uint64_t id, float gap, DB::Properties crate = {{"grabbable", "1"}}, float size = CrateSize)
        {
            const float x = gap >= 0.0f ? StartX + HeroHalf + gap + size * 0.5f : StartX - HeroHalf + gap - size * 0.5f;
            AddCrateAt(id, x, GroundY + size * 0.5f, std::move(crate), size);
        }

        void AddCrateAt(uint64_t id, float x, float y, DB::Properties crate = {{"grabbable", "1"}},
                        float size = CrateSize, bool fixedRotation = false)
        {
            AddObject(id, x, y, size, size,
                      {{"physics", "Box"},
                       {"physicsType", "Dynamic"},
                       {"physicsRestitution", "0"},
                       {"physicsRotationFixed", fixedRotation ? "1" : "0"},
                       {"physicsAllowSleep", "0"}},
                      1, {Behaviour(id + 1, "GrabbableBlock", std::move(crate))});
            sketch.instances.back().object.animationSet = "Crate";
        }

        // A plain solid box (no behaviour), static or dynamic.
        void AddBox(uint64_t id, float x, float y, float width, float height, const char* type = "Static",
                    DB::Properties more = {})
        {
            more.insert(more.end(), {{"physics", "Box"}, {"physicsType", type}, {"physicsRestitution", "0"}});
            AddObject(id, x, y, width, height, std::move(more), 1);
        }

        App::GrabbableBlock* Block(uint64_t id) const { return Object(id)->FindComponent<App::GrabbableBlock>(); }
        b2Body* Body(uint64_t id) const { return Object(id)->GetPhysicsComponent()->GetBody(); }
        // The name of the animation an object's sprite shows; empty for none.
        std::string ShownBy(uint64_t id) const
        {
            const App::AnimationInstance* shown = Object(id)->GetSpriteComponent()->GetAnimationInstance();
            return shown && shown->GetAnimation() ? shown->GetAnimation()->GetName() : std::string();
        }

        // Presses the action for one frame.
        void Press()
        {
            input->action = true;
            Update();
            input->action = false;
        }

        // The Box2D contact between two fixtures of two objects' bodies
        // that touches, the first found; null when none.
        static b2Contact* TouchingContact(b2Fixture* a, const b2Body* b)
        {
            for (b2ContactEdge* edge = a->GetBody()->GetContactList(); edge; edge = edge->next)
            {
                b2Contact* contact = edge->contact;
                const bool aSide = contact->GetFixtureA() == a || contact->GetFixtureB() == a;
                if (aSide && edge->other == b && contact->IsTouching())
                    return contact;
            }
            return nullptr;
        }

        // Hands a made-up impulse record of a real contact to the world's
        // post-solve dispatch, as if the solver had just applied it.
        void PostSolveWith(b2Contact* contact, float normalImpulse)
        {
            b2ContactImpulse impulse{};
            impulse.count = contact->GetManifold()->pointCount;
            impulse.normalImpulses[0] = normalImpulse;
            level->GetPhysicsWorld()->PostSolve(contact, &impulse);
        }
    };
}
