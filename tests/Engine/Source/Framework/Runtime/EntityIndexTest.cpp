// Entities are indexed by id once constructed and found up the parent chain.
#include "FrameworkTestSupport.h"
#include "Framework/Entities/ClassEntity.h"
#include "Framework/Entities/Entity.h"
#include "Framework/Runtime/DeletableMemObject.h"
#include "Framework/Runtime/MemObject.h"

#include <gtest/gtest.h>

using FenmoorTest::TestRuntime;

namespace
{
    // An entity whose id is set by its own constructor, as every real one's is.
    class Thing : public App::Entity, public App::MemObject
    {
    public:
        Thing(App::Runtime* runtime, uint64_t id) : Entity(runtime), MemObject(runtime), m_Id(App::EntityId::FromValue(id))
        {
        }
        App::EntityId GetId() const override { return m_Id; }
        const App::PropertySet* GetProperties() const override { return nullptr; }

    private:
        App::EntityId m_Id;
    };

    class OtherThing : public Thing
    {
    public:
        using Thing::Thing;
    };

    class DeletableThing : public App::Entity, public App::DeletableMemObject
    {
    public:
        DeletableThing(App::Runtime* runtime, uint64_t id)
            : Entity(runtime), DeletableMemObject(runtime), m_Id(App::EntityId::FromValue(id))
        {
        }
        App::EntityId GetId() const override { return m_Id; }
        const App::PropertySet* GetProperties() const override { return nullptr; }

    private:
        App::EntityId m_Id;
    };

    // One behaviour-free class with the given id, read from builder bytes.
    App::ClassEntity* MakeClass(App::Runtime& runtime, uint64_t id)
    {
        Fenmoor::DataBuilder::ObjectRecord record;
        record.id = id;
        const std::vector<char> bytes =
            FenmoorTest::RecordBytes([&](ZUtil::BinaryWriter& out) { Fenmoor::DataBuilder::WriteObject(out, record); });
        const auto reader = ZUtil::BinaryReader::FromVector(bytes);
        return new App::ClassEntity(&runtime, *reader);
    }
}

TEST(EntityIndexTest, TheLastEntityOfAnIdWinsAndNullIdsAreNeverFound)
{
    TestRuntime runtime;
    new Thing(&runtime, 7);
    auto* second = new Thing(&runtime, 7);
    auto* unnamed = new Thing(&runtime, 0);
    // The newest entity is still pending: a lookup indexes it first.
    EXPECT_EQ(runtime.FindEntity<Thing>(App::EntityId(7, 0)), second);
    EXPECT_EQ(runtime.FindEntity<Thing>(App::EntityId()), nullptr);
    (void)unnamed;
    EXPECT_EQ(runtime.FindEntity<Thing>(App::EntityId(8, 0)), nullptr);
    EXPECT_EQ(runtime.FindEntity<OtherThing>(App::EntityId(7, 0)), nullptr) << "of another type";
}

TEST(EntityIndexTest, ALookupGoesUpToTheParentForTheTypeAsked)
{
    TestRuntime project;
    App::ClassEntity* crate = MakeClass(project, 42);
    TestRuntime level(&project);
    auto* layout = new Thing(&level, 42);
    EXPECT_EQ(level.FindEntity<App::ClassEntity>(App::EntityId(42, 0)), crate);
    EXPECT_EQ(level.FindEntity<Thing>(App::EntityId(42, 0)), layout);
    EXPECT_EQ(project.FindEntity<Thing>(App::EntityId(42, 0)), nullptr) << "a parent never looks down";

    std::vector<App::Entity*> all;
    level.GetEntitiesOfType(all);
    EXPECT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0], layout) << "this runtime's first";
}

TEST(EntityIndexTest, AnEntityThatDiesEarlyLeavesTheIndex)
{
    TestRuntime runtime;
    auto* early = new DeletableThing(&runtime, 5);
    EXPECT_EQ(runtime.FindEntity<DeletableThing>(App::EntityId(5, 0)), early);
    delete early;
    EXPECT_EQ(runtime.FindEntity<DeletableThing>(App::EntityId(5, 0)), nullptr);
    // Also while it is still the pending one.
    delete new DeletableThing(&runtime, 6);
    EXPECT_EQ(runtime.FindEntity<DeletableThing>(App::EntityId(6, 0)), nullptr);
}
