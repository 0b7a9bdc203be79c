// Objects of spaced layers get one spacing behaviour that keeps their
// fraction of the layout; layers scrolling at their own rate are not
// spaced. Objects kept for the Metal renderer are switched off here.
#include "ComponentsTestSupport.h"
#include "Framework/Behaviours/BehaviourComponentRegistry.h"
#include "Framework/Behaviours/OnlyOnMetalBehaviour.h"
#include "Framework/Behaviours/SpacingBehaviour.h"
#include "Framework/SaveState/SaveStateManager.h"
#include "Framework/SaveState/SaveStateStore.h"

#include <gtest/gtest.h>

namespace DB = Fenmoor::DataBuilder;

namespace
{
    // Every test here starts from layout 1 of 1000 by 600, so a fraction is a position divided by
    // these sizes: x 250 gives 0.25 and y 300 gives 0.5.
    class SpacingTest : public ::testing::Test, public ComponentsTest::LevelFixture
    {
    protected:
        SpacingTest() { sketch.AddLayout(1, {{"width", "1000"}, {"height", "600"}}); }

        FenmoorTest::LevelSketch sketch;
    };

    // Builds a behaviour record by name; the properties are the name and value pairs that
    // behaviour reads, such as "onlyOnMetal" or "activatePriority".
    DB::BehaviourRecord Behaviour(const std::string& name, DB::Properties properties = {})
    {
        DB::BehaviourRecord behaviour;
        behaviour.name = name;
        behaviour.properties = std::move(properties);
        return behaviour;
    }

    // Activates at its "activatePriority" like any behaviour: notes whether
    // its object was alive then, and from then on hears its death.
    class DeathWatcher : public App::BehaviourComponent<App::InstanceEntity>
    {
    public:
        // Activation is queued only on a level runtime; on any other runtime the watcher never
        // activates, so aliveAtActivation stays false and deaths stays 0.
        DeathWatcher(App::Runtime* runtime, App::InstanceEntity* owner, App::SharedBehaviourData* data)
            : BehaviourComponent<App::InstanceEntity>(runtime, owner, data)
        {
            if (auto* level = dynamic_cast<App::LevelRuntime*>(runtime))
                level->AddDeferredCall([this] { Activate(); }, GetIntProperty("activatePriority", 0));
        }

        bool aliveAtActivation = false;
        int deaths = 0;

    private:
        void Activate()
        {
            aliveAtActivation = GetOwner()->IsAlive();
            // Only kills after activation are counted, so a watcher that activates once its object
            // is already dead keeps deaths at 0.
            GetOwner()->AddKilledListener([this](const uint32_t&) { ++deaths; }, 0);
        }
    };
}

TEST_F(SpacingTest, OnlyObjectsOfSpacedLayersGetOneAndScrollingLayersStayUnspaced)
{
    sketch.AddLayer(2, 1, {{"spaceX", "1"}});
    // Spaced on y but scrolling at 0.5, so its object still gets a spacing behaviour, with the y
    // flag off.
    sketch.AddLayer(3, 1, {{"spaceY", "1"}, {"scrollY", "0.5"}});
    // Spaced on neither axis, so its object gets no spacing behaviour at all.
    sketch.AddLayer(4, 1);
    sketch.AddInstance(10, 2, {{"x", "250"}, {"y", "150"}});
    sketch.AddInstance(11, 3, {{"x", "250"}, {"y", "150"}});
    sketch.AddInstance(12, 4, {{"x", "250"}});
    Read(sketch);

    auto spacing = [this](uint64_t id) { return Instance(id)->FindComponents<App::SpacingBehaviour>(); };
    ASSERT_EQ(spacing(10).size(), 1u);
    EXPECT_TRUE(spacing(10)[0]->IsSpacedX());
    EXPECT_FALSE(spacing(10)[0]->IsSpacedY());
    // 250 of the layout's 1000 width.
    EXPECT_FLOAT_EQ(spacing(10)[0]->GetFraction().x, 0.25f);
    ASSERT_EQ(spacing(11).size(), 1u);
    EXPECT_FALSE(spacing(11)[0]->IsSpacedY()) << "scroll factor 0.5";
    EXPECT_TRUE(spacing(12).empty());

    // An object that is not spaced at all is never moved.
    level->Update(ComponentsTest::Step(1.0f / 60.0f));
    EXPECT_EQ(Instance(11)->GetY(), 150.0f);
    EXPECT_EQ(Instance(12)->GetX(), 250.0f);
}

TEST_F(SpacingTest, AnObjectOnALayoutOfNoWidthSitsAtTheViewsLeftEdge)
{
    // A sketch of its own, because the fixture's layout 1 is 1000 wide; with width 0 the test
    // expects a fraction of 0 rather than 250 divided by zero.
    FenmoorTest::LevelSketch flat;
    flat.AddLayout(1, {{"width", "0"}, {"height", "600"}});
    flat.AddLayer(2, 1, {{"spaceX", "1"}});
    flat.AddInstance(10, 2, {{"x", "250"}});
    Read(flat);
    EXPECT_EQ(Instance(10)->FindComponent<App::SpacingBehaviour>()->GetFraction().x, 0.0f);
}

TEST_F(SpacingTest, TheSavedStateKeepsTheFlagsAndFractions)
{
    sketch.AddLayer(2, 1, {{"spaceX", "1"}, {"spaceY", "1"}});
    sketch.AddInstance(10, 2, {{"x", "250"}, {"y", "300"}});
    Read(sketch);
    auto* spacing = Instance(10)->FindComponent<App::SpacingBehaviour>();
    // Saves and loads at once; the checks read the behaviour found before saving, so the load has
    // to restore into that same object.
    App::SaveStateStore* store = level->CreateSaveStateStore(0);
    level->GetSaveStateManager()->Save(store, 3);
    level->GetSaveStateManager()->Load(store);
    EXPECT_TRUE(spacing->IsSpacedX());
    EXPECT_TRUE(spacing->IsSpacedY());
    EXPECT_FLOAT_EQ(spacing->GetFraction().x, 0.25f);
    EXPECT_FLOAT_EQ(spacing->GetFraction().y, 0.5f);
}

TEST_F(SpacingTest, MetalOnlyObjectsAreDeadAndHiddenUnlessTheFlagIsOff)
{
    sketch.AddLayer(2, 1);
    sketch.AddInstance(10, 2);
    sketch.instances.back().object.behaviours = {Behaviour("OnlyOnMetalBehaviour")};
    sketch.AddInstance(11, 2);
    sketch.instances.back().object.behaviours = {Behaviour("OnlyOnMetalBehaviour", {{"onlyOnMetal", "0"}})};
    int killed = 0;
    Read(sketch);
    // Listeners are attached only after Read, so a switch-off done while the level was built is
    // not heard and killed stays 0.
    for (uint64_t id : {10, 11})
        Instance(id)->AddKilledListener([&killed](const uint32_t&) { ++killed; }, 0);

    App::InstanceEntity* metal = Instance(10);
    ASSERT_NE(metal->FindComponent<App::OnlyOnMetalBehaviour>(), nullptr);
    // Object 10 keeps the default flag, so its behaviour applies; object 11 sets "onlyOnMetal" to
    // 0 and stays alive and visible.
    EXPECT_TRUE(metal->FindComponent<App::OnlyOnMetalBehaviour>()->Applies());
    EXPECT_FALSE(metal->IsAlive());
    EXPECT_FALSE(metal->IsVisible());
    EXPECT_TRUE(Instance(11)->IsAlive());
    EXPECT_TRUE(Instance(11)->IsVisible());
    EXPECT_EQ(killed, 0) << "the listeners came after the level was built";
}

TEST_F(SpacingTest, BehavioursActivatedBeforeTheMetalSwitchHearTheDeathAndLaterOnesFindItDead)
{
    // Registered so that the name "DeathWatcher" in the records below is built as this test's
    // class.
    App::BehaviourComponentRegistry::Get().Register(
        "DeathWatcher", App::CreateBehaviourComponentFactory<App::InstanceEntity, DeathWatcher>());
    sketch.AddLayer(2, 1);
    sketch.AddInstance(10, 2);
    // Listed before it and after it: the activation order decides.
    sketch.instances.back().object.behaviours = {Behaviour("DeathWatcher", {{"activatePriority", "-999"}}),
                                                 Behaviour("OnlyOnMetalBehaviour"),
                                                 Behaviour("DeathWatcher", {{"activatePriority", "-1001"}})};
    // The test expects lower priorities to activate first, with the switch-off between them: the
    // watcher at -1001 runs before it and the one at -999 after it, whatever the listing order.
    Read(sketch);

    // Components come back in listed order: the first record (-999) is "after" and the third
    // (-1001) is "before".
    const std::vector<DeathWatcher*> watchers = Instance(10)->FindComponents<DeathWatcher>();
    ASSERT_EQ(watchers.size(), 2u);
    const DeathWatcher* after = watchers[0];
    const DeathWatcher* before = watchers[1];
    EXPECT_TRUE(before->aliveAtActivation);
    EXPECT_EQ(before->deaths, 1) << "the switch-off reaches the killed listeners";
    EXPECT_FALSE(after->aliveAtActivation);
    EXPECT_EQ(after->deaths, 0);
    EXPECT_FALSE(Instance(10)->IsAlive());
}
