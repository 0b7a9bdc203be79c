// Behaviours are created by their registered name, exactly, and only on the
// kind of entity they belong on.
#include "BehaviourTestKinds.h"
#include "Framework/Behaviours/BehaviourComponentRegistry.h"
#include "LogCapture.h"

#include <gtest/gtest.h>

#include <string>

using namespace BehaviourTest;
using App::BehaviourComponentRegistry;

namespace
{
    class BehaviourRegistryTest : public testing::Test
    {
    protected:
        // Members are built in declaration order: reset, then log, then level. The registry is
        // therefore reset before the two registrations below, and the level is destroyed first.
        BehaviourRegistryTest() : level(nullptr, nullptr)
        {
            // Registered under a name that differs from the class name, so the tests show that
            // lookup uses the registered name and not the type.
            BehaviourComponentRegistry::Get().Register("Gate", App::CreateBehaviourComponentFactory<Instance, Door>());
            BehaviourComponentRegistry::Get().Register("AnyOwnerStandIn",
                                                       App::CreateBehaviourComponentFactory<App::Entity, Overrides>());
            // Puts the level into the running state. Deferred calls queued in a behaviour's
            // constructor, such as Door's activation, then run before CreateBehaviour returns.
            level.StartDeferredCalls();
        }

        App::ComponentBase* Create(App::Entity* owner, const std::string& name, uint64_t id = 42)
        {
            // Record fields are the id, the registered name, the properties and an empty trailing
            // string. The default id 42 lets index lookups be checked.
            App::SharedBehaviourData* data = MakeData(level, {id, name, {{"speed", "2.5"}}, ""});
            return level.CreateBehaviour(nullptr, owner, data);
        }

        FenmoorTest::RegistryReset reset;
        FenmoorTest::LogCapture log;
        App::LevelRuntime level;
    };
}

TEST_F(BehaviourRegistryTest, TheNameCreatesItsClassOnItsOwnerKind)
{
    auto* instance = new Instance(&level, 7);
    App::SharedBehaviourData* data = MakeData(level, {42, "Gate", {{"speed", "2.5"}, {"activatePriority", "3"}}, ""});
    // Passing the owner's holder attaches the component to it. The Create helper passes null and
    // attaches nowhere.
    App::ComponentBase* created = level.CreateBehaviour(&instance->Components(), instance, data);
    auto* door = dynamic_cast<Door*>(created);
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->GetOwner(), instance);
    EXPECT_FLOAT_EQ(door->speed, 2.5f);
    EXPECT_TRUE(door->activated) << "a behaviour made while the level runs activates before its factory returns";
    EXPECT_EQ(instance->Components().FindComponent<Door>(), door);
    EXPECT_EQ(level.GetComponents().size(), 1u);
    // The behaviour is indexed by its data's id (42), not by its owner's id (7).
    EXPECT_EQ(level.FindEntity<Door>(App::EntityId(42, 0)), door) << "indexed under its data's id";
    // The owner's name, here its id 7, followed by the behaviour's qualified class name.
    EXPECT_EQ(door->GetDebugName(), "7/BehaviourTest::Door");
    EXPECT_EQ(log.Count(ZLog::LOG_WARNING), 0);
}

TEST_F(BehaviourRegistryTest, FailuresToCreate)
{
    struct Case
    {
        const char* name;
        bool onLayer;
        const char* warning; // null: silent
    };
    // Lookup is exact. A lower-case first letter or a trailing space fails. A registered name on
    // the wrong owner kind fails with the same warning. The last name fails without logging
    // anything.
    const std::vector<Case> cases = {
        {"door", false, "Failed to create behaviour 'door'"},
        {"Gate ", false, "Failed to create behaviour 'Gate '"},
        {"Gate", true, "Failed to create behaviour 'Gate'"},
        {"SpacingBehaviour", false, "Failed to create behaviour 'SpacingBehaviour'"},
        {"ParticleDefSettings", false, nullptr},
    };
    auto* instance = new Instance(&level, 1);
    auto* layer = new Layer(&level, 2);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Cleared per case, so each case is judged only on its own messages.
        log.entries.clear();
        // The cast gives both branches of the conditional a common pointer type, since Layer* and
        // Instance* do not convert to each other.
        EXPECT_EQ(Create(c.onLayer ? static_cast<App::Entity*>(layer) : instance, c.name), nullptr);
        if (c.warning)
            EXPECT_TRUE(log.Contains(ZLog::LOG_WARNING, c.warning));
        else
            EXPECT_TRUE(log.entries.empty());
    }
    EXPECT_EQ(level.CreateBehaviour(nullptr, instance, nullptr), nullptr) << "no data";
    EXPECT_TRUE(level.GetComponents().empty());
    // Two owners plus one shared data per Create call, 2 + 5 = 7. The call with null data made
    // none, so a count above 7 would mean a failed creation left an object behind.
    EXPECT_EQ(level.GetMemObjectCount(), 2u + cases.size()) << "owners and data only: nothing was allocated";
}

// Names from data reach the log as data file names do: escaped and cut.
TEST_F(BehaviourRegistryTest, UnknownNamesAreLoggedEscapedAndCut)
{
    auto* instance = new Instance(&level, 1);
    const struct
    {
        std::string name;
        std::string logged;
    } cases[] = {
        {"Inp\xfftHelper", "Failed to create behaviour 'Inp\\xfftHelper'"},
        {"Gate\nFake log line", "Failed to create behaviour 'Gate\\x0aFake log line'"},
        {std::string(6000, 'G'), "Failed to create behaviour '" + std::string(200, 'G') + "...'"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.logged);
        log.entries.clear();
        EXPECT_EQ(Create(instance, c.name), nullptr);
        ASSERT_EQ(log.entries.size(), 1u);
        EXPECT_EQ(log.entries[0].message, c.logged);
    }
}

TEST_F(BehaviourRegistryTest, AnyKindTakesEveryOwnerButNone)
{
    // Registered for App::Entity, so both a layer and an instance are accepted as owners. Only a
    // null owner is refused.
    EXPECT_NE(dynamic_cast<Overrides*>(Create(new Layer(&level, 2), "AnyOwnerStandIn")), nullptr);
    EXPECT_NE(dynamic_cast<Overrides*>(Create(new Instance(&level, 3), "AnyOwnerStandIn")), nullptr);
    EXPECT_EQ(Create(nullptr, "AnyOwnerStandIn"), nullptr);
}

TEST_F(BehaviourRegistryTest, ASecondRegistrationOfANameIsIgnored)
{
    const App::BehaviourComponentFactory* first = BehaviourComponentRegistry::Get().Find("Gate");
    std::unique_ptr<App::BehaviourComponentFactory> second = App::CreateBehaviourComponentFactory<Instance, OtherDoor>();
    // Register still returns true. It takes the unique_ptr by reference and resets it, deleting
    // the factory it declined, while the first factory stays in place.
    EXPECT_TRUE(BehaviourComponentRegistry::Get().Register("Gate", second));
    EXPECT_EQ(second, nullptr) << "the registry deleted the factory it did not take";
    EXPECT_EQ(BehaviourComponentRegistry::Get().Find("Gate"), first);
    App::ComponentBase* made = Create(new Instance(&level, 1), "Gate");
    // The component is still made by the first factory, so it is a Door and not an OtherDoor.
    EXPECT_EQ(dynamic_cast<OtherDoor*>(made), nullptr);
    EXPECT_NE(dynamic_cast<Door*>(made), nullptr);
}

TEST_F(BehaviourRegistryTest, ComponentsAreFoundByClass)
{
    auto* a = new Instance(&level, 1);
    auto* b = new Instance(&level, 2);
    // Asked before any Door exists. The later lookup at the assertion on first shows that this
    // miss was not cached.
    EXPECT_EQ(level.GetComponent<Door>(), nullptr) << "a miss is not remembered";
    auto* first = dynamic_cast<Door*>(level.CreateBehaviour(&a->Components(), a, MakeData(level, {0, "Gate", {}, ""})));
    auto* overrides = level.CreateBehaviour(&a->Components(), a, MakeData(level, {0, "AnyOwnerStandIn", {}, ""}));
    auto* second = dynamic_cast<Door*>(level.CreateBehaviour(&b->Components(), b, MakeData(level, {0, "Gate", {}, ""})));
    EXPECT_EQ(level.GetComponent<Door>(), first);
    EXPECT_EQ(level.GetComponent<Overrides>(), overrides);
    EXPECT_EQ(a->Components().FindComponents<App::ComponentBase>().size(), 2u);
    EXPECT_EQ(b->Components().FindComponent<Overrides>(), nullptr);
    // The level lists components in creation order across owners: a's two, then b's one.
    EXPECT_EQ(level.GetComponents(), (std::vector<App::ComponentBase*>{first, overrides, second})) << "creation order";
    int count = 0;
    a->Components().ForEachComponent<Door>([&count](Door*) { ++count; });
    EXPECT_EQ(count, 1);
    // The data records were built with id 0, which gives a null id and an empty name.
    EXPECT_TRUE(second->GetId().IsNull()) << "data without an id";
    EXPECT_EQ(second->GetName(), "");
}
