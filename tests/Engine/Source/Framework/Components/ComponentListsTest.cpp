// Every component the level runtime's factories make for an object is listed
// with the object's own components as well as the level's: behaviours find
// their owner's sprite, text or camera there. The spacing behaviour of a
// spaced layer comes after the behaviours the data attaches.
#include "ComponentsTestSupport.h"
#include "Framework/Behaviours/OnlyOnMetalBehaviour.h"
#include "Framework/Behaviours/SpacingBehaviour.h"
#include "Framework/Components/ActletMatrixComponent.h"
#include "Framework/Components/CameraComponent.h"
#include "Framework/Components/SpriteComponent.h"
#include "Framework/Components/TextComponent.h"
#include "Framework/Particles/ParticleEffectComponent.h"
#include "Framework/Physics/PhysicsComponent.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace DB = Fenmoor::DataBuilder;

namespace
{
    // Joins gtest's fixture to LevelFixture, which supplies the level, the project, Read and
    // Instance; each test fills sketch and then reads it into that level.
    class ComponentListsTest : public ::testing::Test, public ComponentsTest::LevelFixture
    {
    protected:
        // Every test hangs its layer 2 off this layout 1, so AddLayer(2, 1) names it as the
        // parent.
        ComponentListsTest() { sketch.AddLayout(1, {{"width", "1000"}, {"height", "600"}}); }

        // Compares pointers one by one, so the check passes only if this exact component object is
        // in the level's own list.
        bool ListedByLevel(const App::ComponentBase* component) const
        {
            const auto& all = level->GetComponents();
            return std::find(all.begin(), all.end(), component) != all.end();
        }

        FenmoorTest::LevelSketch sketch;
    };
}

TEST_F(ComponentListsTest, EachBuiltInComponentIsFoundOnItsOwner)
{
    sketch.AddLayer(2, 1);
    // The last argument is the type id, and each type gets one built-in component: 1 a sprite, 3 a
    // text, 5 a particle effect, 7 an actlet grid and 4 a camera.
    sketch.AddInstance(10, 2, {}, 1);
    sketch.AddInstance(11, 2, {}, 3);
    sketch.AddInstance(12, 2, {}, 5);
    sketch.AddInstance(13, 2, {}, 7);
    sketch.AddInstance(14, 2, {}, 4);
    sketch.AddInstance(15, 2, {{"physics", "box"}}, 1);
    Read(sketch);

    // The typed getter's pointer must be non-null, must equal what FindComponent finds and must be
    // in the level's list. ASSERT_NE returns only from this lambda, so the later kinds are still
    // checked after a failure.
    const auto check = [this](auto* slot, auto* found, const char* kind) {
        SCOPED_TRACE(kind);
        ASSERT_NE(slot, nullptr);
        EXPECT_EQ(found, slot);
        EXPECT_TRUE(ListedByLevel(slot));
    };
    check(Instance(10)->GetSpriteComponent(), Instance(10)->FindComponent<App::SpriteComponent>(), "sprite");
    check(Instance(11)->GetTextComponent(), Instance(11)->FindComponent<App::TextComponent>(), "text");
    check(Instance(12)->GetParticleEffectComponent(), Instance(12)->FindComponent<App::ParticleEffectComponent>(),
          "particle effect");
    check(Instance(13)->GetActletMatrixComponent(), Instance(13)->FindComponent<App::ActletMatrixComponent>(),
          "actlet matrix");
    check(Instance(14)->GetCameraComponent(), Instance(14)->FindComponent<App::CameraComponent>(), "camera");
    check(Instance(15)->GetPhysicsComponent(), Instance(15)->FindComponent<App::PhysicsComponent>(), "physics");
    // Each is listed once on its owner.
    EXPECT_EQ(Instance(10)->GetComponents().size(), 1u);
    // Type 1 gives the sprite and the "physics" property adds the body, so there are two and not
    // one.
    EXPECT_EQ(Instance(15)->GetComponents().size(), 2u) << "sprite and body";

    // Made at run time the same way.
    App::SpriteComponent* late = level->CreateSpriteComponent(Instance(14));
    // Instance 14 is the camera object, so this sprite is the only one it has for FindComponent to
    // return.
    EXPECT_EQ(Instance(14)->FindComponent<App::SpriteComponent>(), late);
    EXPECT_TRUE(ListedByLevel(late));
}

TEST_F(ComponentListsTest, TheSpacingBehaviourComesAfterTheDatasBehaviours)
{
    // Setting spaceX makes the layer a spaced one, so its instance also gets a SpacingBehaviour.
    sketch.AddLayer(2, 1, {{"spaceX", "1"}});
    sketch.AddInstance(10, 2, {{"x", "250"}}, 1);
    DB::BehaviourRecord metal;
    metal.name = "OnlyOnMetalBehaviour";
    metal.properties = {{"onlyOnMetal", "0"}};
    sketch.instances.back().object.behaviours = {metal};
    Read(sketch);

    const std::vector<App::ComponentBase*>& components = Instance(10)->GetComponents();
    // Three components: the type-1 sprite, the data's metal behaviour, then the spacing behaviour;
    // dynamic_cast yields null on any other order.
    ASSERT_EQ(components.size(), 3u);
    EXPECT_NE(dynamic_cast<App::SpriteComponent*>(components[0]), nullptr);
    EXPECT_NE(dynamic_cast<App::OnlyOnMetalBehaviour*>(components[1]), nullptr);
    EXPECT_NE(dynamic_cast<App::SpacingBehaviour*>(components[2]), nullptr);
}
