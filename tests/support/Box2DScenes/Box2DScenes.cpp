// The scenes themselves, compiled once against the game's Box2D and once into
// the stock module; FENMOOR_BOX2D_SCENES_ENTRY names the table's function on
// each side. Only Box2D's public interface is used here.
#include "Box2DScenes.h"

#include "Framework/Physics/ContactFlags.h"

#include <box2d/box2d.h>

#include <memory>
#include <vector>

#ifndef FENMOOR_BOX2D_SCENES_ENTRY
#error "FENMOOR_BOX2D_SCENES_ENTRY must name the scene table's function"
#endif

namespace
{
    // Contact listener that sets the chosen immovable bits on each contact as Box2D begins it; any
    // other bits in the mask are ignored.
    class FlagEveryContact : public b2ContactListener
    {
    public:
        explicit FlagEveryContact(uint32_t flags) : m_Flags(flags) {}

        void BeginContact(b2Contact* contact) override
        {
            if (m_Flags & App::ContactFlags::ImmovableA)
                App::ContactFlags::Set(*contact, App::ContactFlags::ImmovableA, true);
            if (m_Flags & App::ContactFlags::ImmovableB)
                App::ContactFlags::Set(*contact, App::ContactFlags::ImmovableB, true);
        }

    private:
        uint32_t m_Flags;
    };

    // bodies holds pointers that the world owns, kept in creation order for State; deleting the
    // Scene destroys the world and every body in it.
    struct Scene
    {
        explicit Scene(const FenmoorBox2DSceneOptions& options)
            : world(b2Vec2(0.0f, -10.0f)), listener(options.contactFlags)
        {
            // Any nonzero allowSleep turns sleeping on.
            world.SetAllowSleeping(options.allowSleep != 0);
            world.SetContactListener(&listener);

            const float rows = float(options.rows);
            // The ground edge is centred on 0 and reaches 20 beyond the pyramid on each side. With
            // rows 10 it runs from -26 to 26, while the bottom row's box centres run from -5.625
            // to 4.5.
            const float halfWidth = 0.6f * rows + 20.0f;
            b2BodyDef groundDef;
            b2Body* ground = world.CreateBody(&groundDef);
            b2EdgeShape edge;
            edge.SetTwoSided(b2Vec2(-halfWidth, 0.0f), b2Vec2(halfWidth, 0.0f));
            ground->CreateFixture(&edge, 0.0f);
            bodies.push_back(ground);

            // Box2D's pyramid: unit boxes, each row half a box to the right.
            b2PolygonShape box;
            box.SetAsBox(0.5f, 0.5f);
            // Row i starts 0.5625 right of and 1.25 above row i-1, and its rows-i boxes sit 1.125
            // apart, leaving 0.125 gaps. The bottom row's centres at 0.75 put the boxes 0.25 above
            // the ground, so they settle onto it. rows 3 gives rows of 3, 2 and 1 boxes.
            b2Vec2 rowStart(-0.5625f * rows, 0.75f);
            const b2Vec2 deltaX(0.5625f, 1.25f);
            const b2Vec2 deltaY(1.125f, 0.0f);
            for (int32_t i = 0; i < options.rows; ++i)
            {
                b2Vec2 position = rowStart;
                for (int32_t j = i; j < options.rows; ++j)
                {
                    b2BodyDef def;
                    def.type = b2_dynamicBody;
                    def.position = position;
                    b2Body* body = world.CreateBody(&def);
                    // Density 5 gives each 1x1 box a mass of 5.
                    body->CreateFixture(&box, 5.0f);
                    bodies.push_back(body);
                    position += deltaY;
                }
                rowStart += deltaX;
            }

            if (options.bullet)
            {
                b2BodyDef def;
                def.type = b2_dynamicBody;
                def.bullet = true;
                // The ball starts 15 left of the bottom row's first box, at the height of row 1's
                // centres, moving right at 120 per second. Radius 0.25 and density 50 make it
                // heavy for its size.
                def.position.Set(-0.5625f * rows - 15.0f, 2.0f);
                def.linearVelocity.Set(120.0f, 0.0f);
                b2Body* body = world.CreateBody(&def);
                b2CircleShape circle;
                circle.m_radius = 0.25f;
                body->CreateFixture(&circle, 50.0f);
                bodies.push_back(body);
            }
        }

        b2World world;
        FlagEveryContact listener;
        std::vector<b2Body*> bodies;
    };

    // Returns the Scene as an opaque pointer that only Destroy frees; options must not be null.
    void* Create(const FenmoorBox2DSceneOptions* options)
    {
        return new Scene(*options);
    }

    // A step count of zero or below does nothing.
    void Step(void* scene, int32_t steps)
    {
        b2World& world = static_cast<Scene*>(scene)->world;
        for (int32_t i = 0; i < steps; ++i)
            world.Step(1.0f / 60.0f, 10, 10);
    }

    int32_t BodyCount(const void* scene)
    {
        return int32_t(static_cast<const Scene*>(scene)->bodies.size());
    }

    // out must hold Box2DStateFloats (6) floats per body, written in the order of bodies.
    void State(const void* scene, float* out)
    {
        for (const b2Body* body : static_cast<const Scene*>(scene)->bodies)
        {
            *out++ = body->GetPosition().x;
            *out++ = body->GetPosition().y;
            *out++ = body->GetAngle();
            *out++ = body->GetLinearVelocity().x;
            *out++ = body->GetLinearVelocity().y;
            *out++ = body->GetAngularVelocity();
        }
    }

    void Destroy(void* scene)
    {
        delete static_cast<Scene*>(scene);
    }

    // The initialiser follows the struct's field order: create, step, bodyCount, state, destroy.
    const FenmoorBox2DScenes Table = {Create, Step, BodyCount, State, Destroy};
}

#ifdef FENMOOR_BOX2D_SCENES_EXPORT
// C linkage and default visibility let dlsym find the entry by name; it returns the address of the
// static table.
extern "C" __attribute__((visibility("default"))) const FenmoorBox2DScenes* FENMOOR_BOX2D_SCENES_ENTRY(void)
{
    return &Table;
}
#else
// The linked-in side returns a reference to the same static table.
const FenmoorBox2DScenes& FENMOOR_BOX2D_SCENES_ENTRY()
{
    return Table;
}
#endif
