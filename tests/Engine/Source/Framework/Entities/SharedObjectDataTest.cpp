// Object descriptions and their behaviour records, classes and entity sets.
#include "FrameworkTestSupport.h"
#include "Framework/Entities/ClassEntity.h"
#include "Framework/Entities/EntitySet.h"
#include "Framework/Entities/SharedBehaviourData.h"
#include "Framework/Entities/SharedObjectData.h"
#include "ZUtil/Exceptions.h"

#include <gtest/gtest.h>

using namespace Fenmoor::DataBuilder;

namespace
{
    // Writes the object record followed by a trailer int, reads it back through the runtime, then
    // checks that the trailer comes next, so the reader must consume exactly the record's bytes.
    App::SharedObjectData* ReadObject(App::Runtime& runtime, const ObjectRecord& record, int32_t trailer)
    {
        const std::vector<char> bytes = FenmoorTest::RecordBytes([&](ZUtil::BinaryWriter& out) {
            WriteObject(out, record);
            out.WriteInt32(trailer);
        });
        const auto reader = ZUtil::BinaryReader::FromVector(bytes);
        App::SharedObjectData* data = runtime.CreateSharedObjectData(*reader);
        EXPECT_EQ(reader->ReadInt32(), trailer) << "the record ends where the next begins";
        return data;
    }
}

TEST(SharedObjectDataTest, ReadsEveryFieldAndItsBehavioursInOrder)
{
    // The windows platform keeps entries tagged only for mobile out of the properties.
    FenmoorTest::TestRuntime runtime(nullptr, App::PlatformFlags("windows"));
    ObjectRecord record;
    record.id = 9;
    record.properties = {{"name", "Crate"}, {"mass", "2", Tag::Mobile}};
    record.classId = 100;
    record.typeId = 6;
    record.animationSet = "crate.anim";
    record.loFiAnimationSet = "crate-lofi.anim";
    record.unusedValue = -3;
    record.angleDegrees = 90.0f;
    // Two behaviours, the first with a property and a second string, the second with neither, to
    // check that each is read and kept in order.
    record.behaviours = {{11, "Door", {{"speed", "3"}}, "kept"}, {12, "PhysicsFilter", {}, ""}};
    App::SharedObjectData* data = ReadObject(runtime, record, 77);

    EXPECT_EQ(data->GetId(), App::EntityId(9, 0));
    EXPECT_EQ(data->GetProperties()->GetString("name", ""), "Crate");
    EXPECT_FALSE(data->GetProperties()->Find("mass")) << "for another platform";
    EXPECT_EQ(data->GetClassId(), App::EntityId(100, 0));
    EXPECT_EQ(data->GetTypeId(), App::EntityId(6, 0));
    EXPECT_EQ(data->GetAnimationSetName(), "crate.anim") << "full fidelity without an application";
    EXPECT_EQ(data->GetUnusedValue(), -3);
    // The angle is written in degrees and read back in radians, multiplied by 0.017453292 (π/180),
    // so 90 degrees is about 1.5707964.
    EXPECT_FLOAT_EQ(data->GetAngle(), 90.0f * 0.017453292f);
    EXPECT_NEAR(data->GetAngle(), 1.5707964f, 1e-6f);
    ASSERT_EQ(data->GetBehaviourData().size(), 2u);
    EXPECT_EQ(data->GetBehaviourData()[0]->GetBehaviourName(), "Door");
    EXPECT_EQ(data->GetBehaviourData()[0]->GetId(), App::EntityId(11, 0));
    EXPECT_EQ(data->GetBehaviourData()[0]->GetProperties()->GetInt32("speed", 0), 3);
    EXPECT_EQ(data->GetBehaviourData()[0]->GetSecondString(), "kept");
    EXPECT_EQ(data->GetBehaviourData()[1]->GetBehaviourName(), "PhysicsFilter");
}

TEST(SharedObjectDataTest, NoBehavioursAndTheDefaultClass)
{
    FenmoorTest::TestRuntime runtime;
    ObjectRecord record;
    record.id = 3;
    App::SharedObjectData* data = ReadObject(runtime, record, 5);
    // A record with only an id set reads with an empty behaviour list.
    EXPECT_TRUE(data->GetBehaviourData().empty());

    // The runtime-only constructor gives a class with none of a record's fields filled.
    const App::ClassEntity* defaultClass = new App::ClassEntity(&runtime);
    EXPECT_TRUE(defaultClass->GetId().IsNull());
    EXPECT_EQ(defaultClass->GetProperties()->GetCount(), 0u);
    EXPECT_EQ(defaultClass->GetName(), "");
    EXPECT_EQ(defaultClass->GetSharedObjectData(), nullptr);
}

TEST(SharedObjectDataTest, AHugeBehaviourCountEndsInEndOfFile)
{
    FenmoorTest::TestRuntime runtime;
    // Starting from a default record leaves the count as the only unusual value.
    std::vector<char> bytes = FenmoorTest::RecordBytes([](ZUtil::BinaryWriter& out) { WriteObject(out, ObjectRecord()); });
    // The count is the record's last four bytes.
    bytes.resize(bytes.size() - 4);
    // These four bytes stand in for the behaviour count with a huge value, so the reader runs out
    // of data while reading behaviours and throws end of file.
    for (char c : {'\xff', '\xff', '\xff', '\x7f'})
        bytes.push_back(c);
    const auto reader = ZUtil::BinaryReader::FromVector(bytes);
    EXPECT_THROW(runtime.CreateSharedObjectData(*reader), ZUtil::UnexpectedEndOfFileException);
}

TEST(EntitySetTest, ListsEachEntityOnceAndIndexesTheLatestOfAnId)
{
    FenmoorTest::TestRuntime runtime;
    ObjectRecord first, second;
    first.id = second.id = 4;
    // Each call builds a separate ClassEntity from its own record bytes; both records carry id 4.
    const auto read = [&runtime](const ObjectRecord& record) {
        const std::vector<char> bytes =
            FenmoorTest::RecordBytes([&](ZUtil::BinaryWriter& out) { WriteObject(out, record); });
        const auto reader = ZUtil::BinaryReader::FromVector(bytes);
        return new App::ClassEntity(&runtime, *reader);
    };
    App::ClassEntity* a = read(first);
    App::ClassEntity* b = read(second);
    App::EntitySet* set = runtime.CreateEntitySet();
    set->Add(a);
    set->Add(a);
    set->Add(nullptr);
    set->Add(b);
    // The repeated a and the null add nothing, so only a and b are listed, in that order.
    EXPECT_EQ(set->GetCount(), 2u);
    EXPECT_EQ(set->At(0), a);
    // An index past the end gives null rather than failing.
    EXPECT_EQ(set->At(2), nullptr);
    // Looking up id 4 gives b, the later entity added with that id, although a is still listed.
    EXPECT_EQ(set->Find(App::EntityId(4, 0)), b);
    EXPECT_TRUE(set->Contains(a));
}
