// Entities are indexed by id once constructed and found up the parent chain.
#include "FrameworkTestSupport.h"
#include "LogCapture.h"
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
    App::ClassEntity* MakeClass(App::Runtime& runtime, uint64_t id, const std::string& name = std::string())
    {
        Fenmoor::DataBuilder::ObjectRecord record;
        record.id = id;
        if (!name.empty())
            record.properties = {{"name", name}};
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

// Two records of one file with one id are a fault of the file: the first
// keeps the id. Objects made at run time still take ids over.
TEST(EntityIndexTest, WhileAFileIsReadTheFirstRecordOfAnIdKeepsIt)
{
    TestRuntime runtime;
    auto* before = new Thing(&runtime, 3);
    FenmoorTest::LogCapture log;
    Thing* first7 = nullptr;
    Thing* first9 = nullptr;
    {
        App::Runtime::RecordScope records(runtime, "records.bin");
        new Thing(&runtime, 3); // the id of an entity made before the file
        first7 = new Thing(&runtime, 7);
        new Thing(&runtime, 7);
        new Thing(&runtime, 0);
        first9 = new Thing(&runtime, 9);
        new Thing(&runtime, 9); // still pending when the file ends
    }
    EXPECT_EQ(runtime.FindEntity<Thing>(App::EntityId(3, 0)), before);
    EXPECT_EQ(runtime.FindEntity<Thing>(App::EntityId(7, 0)), first7);
    EXPECT_EQ(runtime.FindEntity<Thing>(App::EntityId(9, 0)), first9);
    EXPECT_EQ(log.Count(ZLog::LOG_WARNING), 1) << "one line for the file";
    EXPECT_TRUE(log.Contains(ZLog::LOG_WARNING,
                             "records.bin: 3 records have an id that an earlier record holds (3 ids): the id 3, entity "
                             "and entity; the id 7, entity and entity; the id 9, entity and entity. Each id stays with "
                             "its first record"));
    std::vector<Thing*> all;
    runtime.GetEntitiesOfType(all);
    EXPECT_EQ(all.size(), 3u) << "the refused records are not listed";

    auto* later = new Thing(&runtime, 7);
    EXPECT_EQ(runtime.FindEntity<Thing>(App::EntityId(7, 0)), later) << "made at run time";
    EXPECT_EQ(log.Count(ZLog::LOG_WARNING), 1);
}

// Records built later from a file's records (a layout's behaviours) have a
// scope of their own, which may open inside another: each reports its own
// repeats, and the outer rule holds again after the inner scope.
TEST(EntityIndexTest, RecordScopesNest)
{
    TestRuntime runtime;
    FenmoorTest::LogCapture log;
    Thing* outerFirst = nullptr;
    {
        App::Runtime::RecordScope outer(runtime, "outer.bin");
        outerFirst = new Thing(&runtime, 20);
        {
            App::Runtime::RecordScope inner(runtime, "inner.bin");
            new Thing(&runtime, 30);
            new Thing(&runtime, 30);
        }
        new Thing(&runtime, 20);
    }
    EXPECT_EQ(runtime.FindEntity<Thing>(App::EntityId(20, 0)), outerFirst);
    EXPECT_EQ(log.Count(ZLog::LOG_WARNING), 2);
    EXPECT_TRUE(log.Contains(ZLog::LOG_WARNING, "inner.bin: two records have the id 30"));
    EXPECT_TRUE(log.Contains(ZLog::LOG_WARNING, "outer.bin: two records have the id 20"));
}

// The outer file's repeats found before an inner scope opens stay the outer
// file's: the inner one neither reports them under its own name nor loses
// them.
TEST(EntityIndexTest, EachNestedScopeReportsTheRepeatsOfItsOwnFile)
{
    TestRuntime runtime;
    FenmoorTest::LogCapture log;
    {
        App::Runtime::RecordScope outer(runtime, "outer.bin");
        new Thing(&runtime, 20);
        new Thing(&runtime, 20);
        {
            App::Runtime::RecordScope inner(runtime, "inner.bin");
            new Thing(&runtime, 30);
        }
        EXPECT_EQ(log.Count(ZLog::LOG_WARNING), 0) << "the inner file repeats nothing";
        new Thing(&runtime, 21);
        new Thing(&runtime, 21);
    }
    EXPECT_EQ(log.Count(ZLog::LOG_WARNING), 1);
    EXPECT_TRUE(log.Contains(ZLog::LOG_WARNING,
                             "outer.bin: 2 records have an id that an earlier record holds (2 ids): the id 20, entity "
                             "and entity; the id 21, entity and entity."));
    EXPECT_FALSE(log.Contains("inner.bin"));
}

// Classes whose names are 100 KB of control bytes and bytes that are not
// UTF-8 (each shown as a four-byte escape) still make one warning of about a
// kilobyte: the ids that would make it longer are counted, not named.
TEST(EntityIndexTest, RepeatedIdsOfClassesWithHugeNamesMakeOneShortLine)
{
    TestRuntime runtime;
    FenmoorTest::LogCapture log;
    {
        App::Runtime::RecordScope records(runtime, "classes.bin");
        for (uint64_t id = 1; id <= 3; ++id)
        {
            std::string name;
            for (int i = 0; i < 50000; ++i)
                name += i % 2 ? '\x01' : static_cast<char>(0xf0 + id);
            MakeClass(runtime, id, name);
            MakeClass(runtime, id, "\x7f" + name);
        }
    }
    ASSERT_EQ(log.entries.size(), 1u);
    const std::string& line = log.entries.front().message;
    EXPECT_LE(line.size(), 1024u);
    EXPECT_EQ(line.find('\n'), std::string::npos);
    EXPECT_NE(line.find("classes.bin: 3 records have an id that an earlier record holds (3 ids): the id 1, class "
                        "'\\xf1\\x01"),
              std::string::npos);
    EXPECT_NE(line.find("...'; and 2 more ids. Each id stays with its first record"), std::string::npos);
}
