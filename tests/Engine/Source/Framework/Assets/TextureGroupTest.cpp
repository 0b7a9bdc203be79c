// Texture groups written by the data builder, read by name through the cache
// (shared and single-slot maps) and inline from a reference, with real
// textures; damaged files and unsafe names are refused and nothing is cached.
#include "AssetsTestSupport.h"
#include "DataBuilder/AnimationSetWriter.h"
#include "DataBuilder/TextureGroupWriter.h"
#include "Framework/Assets/TextureGroup.h"
#include "Framework/Assets/TextureGroupCache.h"
#include "Framework/Data/AnimationSetFileFormat.h"
#include "Framework/Data/ProjectFileFormat.h"
#include "LogCapture.h"
#include "ZUtil/Exceptions.h"

#include <boost/weak_ptr.hpp>
#include <gtest/gtest.h>

#include <cstring>

using namespace Fenmoor::DataBuilder;

namespace
{
    class TextureGroupTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            // This comes before the rig is made, because the rig opens a GL context on the test
            // display.
            FENMOOR_REQUIRE_DISPLAY();
            rig = std::make_unique<AssetsTest::GLRig>();
            // The cache loads its textures through the rig's real renderer factory.
            cache = new App::TextureGroupCache(&runtime, rig->Loader());
        }

        void WriteGroup(const std::string& name, const std::vector<TextureRecord>& textures)
        {
            // The group file goes under Media/Texture Groups in the temporary working folder,
            // which is where the cache looks up a group name.
            WriteTextureGroupFile(folder.Media() / "Texture Groups" / name, textures);
        }

        boost::shared_ptr<App::TextureGroup> Get(const std::string& name, bool singleSlot)
        {
            boost::shared_ptr<App::TextureGroup> group;
            // The tag is always "tag" here; a later test shows that the tag has no effect on which
            // group comes back. singleSlot selects which of the two maps is used.
            cache->GetTextureGroup(group, "tag", name, singleSlot);
            return group;
        }

        boost::shared_ptr<App::TextureGroup> ReadReference(const TextureGroupReference& reference, bool singleSlot)
        {
            // A sentinel is written after the reference so the read can be checked to stop exactly
            // at the reference's end.
            const auto bytes = FenmoorTest::RecordBytes([&](ZUtil::BinaryWriter& out) {
                WriteTextureGroupReference(out, reference);
                out.WriteInt32(0x5EED); // what follows the reference is left for the caller
            });
            const auto reader = ZUtil::BinaryReader::FromVector(bytes);
            boost::shared_ptr<App::TextureGroup> group;
            cache->ReadTextureGroup(group, *reader, singleSlot);
            EXPECT_EQ(reader->ReadInt32(), 0x5EED);
            return group;
        }

        // Declared first, so it is destroyed last: the previous working folder comes back only
        // after the rig and the runtime are gone.
        AssetsTest::MediaFolder folder;
        // Declared before the runtime: the textures die with the cache while
        // the GL context still exists.
        std::unique_ptr<AssetsTest::GLRig> rig;
        FenmoorTest::TestRuntime runtime;
        App::TextureGroupCache* cache = nullptr;
    };
}

TEST_F(TextureGroupTest, SharedAndInlineGroupsReadTheBuildersTextures)
{
    WriteGroup("Hero", {SolidTexture(4, 2, 255, 0, 0, 255), SolidTexture(8, 8, 0, 255, 0, 255)});
    const auto shared = ReadReference(SharedGroup("Hero"), false);
    ASSERT_EQ(shared->GetCount(), 2);
    EXPECT_EQ(shared->GetTexture(0)->GetWidth(), 4u);
    EXPECT_EQ(shared->GetTexture(0)->GetHeight(), 2u);
    EXPECT_EQ(shared->GetTexture(1)->GetWidth(), 8u);
    // Indices past either end give null instead of throwing.
    EXPECT_EQ(shared->GetTexture(2), nullptr) << "past the end";
    EXPECT_EQ(shared->GetTexture(-1), nullptr);
    // Reading the shared reference put one group in the shared map.
    EXPECT_EQ(cache->GetSharedCount(), 1u);

    const auto inlined = ReadReference(InlineGroup({SolidTexture(2, 2, 1, 2, 3, 4)}), false);
    ASSERT_EQ(inlined->GetCount(), 1);
    EXPECT_EQ(inlined->GetTexture(0)->GetWidth(), 2u);
    EXPECT_EQ(cache->GetSharedCount(), 1u) << "inline groups are never cached";
    // Two reads of identical inline data still give two separate groups.
    EXPECT_NE(ReadReference(InlineGroup({SolidTexture(2, 2, 1, 2, 3, 4)}), false), inlined);
}

TEST_F(TextureGroupTest, ANameIsReadOncePerMapAndEachMapHasItsOwnGroup)
{
    WriteGroup("A", {SolidTexture(2, 2, 0, 0, 0, 255)});
    const auto first = Get("A", false);
    // Once read, the file is not needed again.
    std::filesystem::remove(folder.Media() / "Texture Groups" / "A");
    EXPECT_EQ(Get("A", false), first);
    EXPECT_EQ(ReadReference(SharedGroup("A", "other tag"), false), first) << "the tag plays no part";

    // The file is written again because the single-slot map has no group yet and has to read one.
    WriteGroup("A", {SolidTexture(2, 2, 0, 0, 0, 255)});
    const auto single = Get("A", true);
    EXPECT_NE(single, first) << "the single-slot map reads its own";
    EXPECT_EQ(Get("A", true), single);
}

TEST_F(TextureGroupTest, SingleSlotKeepsOnlyTheLastGroupAndPurgeKeepsHeldSharedGroups)
{
    for (const char* name : {"A", "B", "Held", "Loose"})
        WriteGroup(name, {SolidTexture(2, 2, 9, 9, 9, 255)});

    // A weak pointer lets the test watch the group without keeping it alive.
    boost::weak_ptr<App::TextureGroup> a = Get("A", true);
    EXPECT_FALSE(a.expired()) << "the single-slot map holds A";
    Get("B", true);
    EXPECT_TRUE(a.expired()) << "B took the slot and nothing else held A";
    {
        const auto heldA = Get("A", true);
        const auto b = Get("B", true);
        EXPECT_EQ(cache->GetSingleSlotCount(), 1u);
        // Asking for B put it in the slot in place of A, so heldA is A's only owner, while b
        // shares B with the slot.
        EXPECT_EQ(heldA.use_count(), 1) << "A left the map and lives on in its holder";
        EXPECT_EQ(b.use_count(), 2);
    }

    const auto held = Get("Held", false);
    boost::weak_ptr<App::TextureGroup> loose = Get("Loose", false);
    EXPECT_FALSE(loose.expired());
    // After these two calls the shared group that only the map held is gone, and the one the test
    // still holds stays cached.
    cache->OnLevelUnloaded();
    cache->PurgeUnused();
    EXPECT_TRUE(loose.expired());
    EXPECT_EQ(Get("Held", false), held);
    EXPECT_EQ(cache->GetSharedCount(), 1u);
    EXPECT_EQ(cache->GetSingleSlotCount(), 1u) << "purging leaves the single-slot map alone";

    // An inline read for the single slot empties it, an empty group too.
    const auto empty = ReadReference(InlineGroup({}), true);
    // A zero-texture inline group is still returned, not null.
    EXPECT_EQ(empty->GetCount(), 0);
    EXPECT_EQ(cache->GetSingleSlotCount(), 0u);

    cache->Clear();
    EXPECT_EQ(cache->GetSharedCount(), 0u);
    // After Clear the test's pointer is the last owner of the held group.
    EXPECT_EQ(held.use_count(), 1);
}

TEST_F(TextureGroupTest, DamagedFilesAndUnsafeNamesAreRefusedAndNothingIsCached)
{
    // These are the uncompressed bytes of a valid one-texture group; withSignature copies them and
    // overwrites the first 16 bytes with another format's signature.
    const auto groupBytes = TextureGroupBytes({SolidTexture(2, 2, 1, 1, 1, 255)});
    const auto withSignature = [&](const uint8_t* signature) {
        auto bytes = groupBytes;
        std::memcpy(bytes.data(), signature, 16);
        return bytes;
    };
    struct Case
    {
        const char* what;
        std::vector<char> bytes; // the file's bytes before compression
        const char* name;        // the name asked for
        const char* message;     // part of the error's text
    };
    auto truncated = groupBytes;
    // Cutting off the last 3 bytes shortens the only texture.
    truncated.resize(truncated.size() - 3);
    // Each case rewrites the one file named Bad. The count cases put their count in the error
    // text, and a count of 3 with only one texture hits the end of the file. The name cases keep
    // intact bytes, so only the name can be the reason for refusal.
    const std::vector<Case> cases = {
        {"an animation set", withSignature(App::AnimationSetFileFormat::Signature), "Bad",
         "Supplied file is not a texture group for this platform."},
        {"the project", withSignature(App::ProjectFileFormat::Signature), "Bad",
         "Supplied file is not a texture group for this platform."},
        {"a negative count", TextureGroupBytes({}, -2), "Bad", "texture count = -2"},
        {"a count of 2^30", TextureGroupBytes({}, 1 << 30), "Bad", "texture count = 1073741824"},
        {"more textures than the file holds", TextureGroupBytes({SolidTexture(2, 2, 1, 1, 1, 255)}, 3), "Bad", "eof"},
        {"a truncated texture", truncated, "Bad", "eof"},
        {"a climbing name", groupBytes, "../Bad", ".."},
        {"an empty name", groupBytes, "", ""},
        {"a backslash", groupBytes, "Sub\\Bad", ""},
        {"a rooted name", groupBytes, "/Bad", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        WriteGzipFile(folder.Media() / "Texture Groups" / "Bad", c.bytes);
        // Both the shared map and the single-slot map must refuse the file.
        for (const bool singleSlot : {false, true})
        {
            try
            {
                Get(c.name, singleSlot);
                ADD_FAILURE() << "accepted";
            }
            catch (const ZUtil::DataException& e)
            {
                // The error text has to contain the case's message; an empty message matches any
                // text.
                EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            }
        }
        // A failed read leaves both maps empty.
        EXPECT_EQ(cache->GetSharedCount(), 0u);
        EXPECT_EQ(cache->GetSingleSlotCount(), 0u);
    }

    // Cut inside its gzip trailer, the file is damaged too. Bytes after the
    // last texture are one warning, and the group still reads.
    const std::filesystem::path file = folder.Media() / "Texture Groups" / "Bad";
    WriteGzipFile(file, groupBytes);
    const std::string whole = FenmoorTest::ReadFile(file);
    // Dropping the last 4 bytes of the compressed file cuts into the gzip trailer.
    FenmoorTest::WriteFile(file, whole.substr(0, whole.size() - 4));
    EXPECT_THROW(Get("Bad", false), ZUtil::UnexpectedEndOfFileException);
    EXPECT_EQ(cache->GetSharedCount(), 0u);
    std::vector<char> longer = groupBytes;
    // Two extra bytes after the last texture produce the single warning below.
    longer.insert(longer.end(), {1, 2});
    WriteGzipFile(file, longer);
    {
        FenmoorTest::LogCapture log;
        EXPECT_NE(Get("Bad", false), nullptr);
        EXPECT_EQ(log.Count(ZLog::LOG_WARNING), 1);
        EXPECT_TRUE(log.Contains(ZLog::LOG_WARNING, "Texture Groups/Bad: 2 bytes follow the last record"));
    }
    // Clear empties the maps again, so the later count check starts from zero.
    cache->Clear();

    // A missing file, also one whose name is not text, fails to open (and
    // does not end the game).
    for (const char* name : {"Missing", "\x90\x90"})
        EXPECT_THROW(Get(name, false), std::ios_base::failure) << name;
    EXPECT_EQ(cache->GetSharedCount(), 0u);

    // An inline reference with a count below -1 is refused the same way.
    const auto bytes = FenmoorTest::RecordBytes([](ZUtil::BinaryWriter& out) { out.WriteInt32(-7); });
    const auto reader = ZUtil::BinaryReader::FromVector(bytes);
    boost::shared_ptr<App::TextureGroup> group;
    EXPECT_THROW(cache->ReadTextureGroup(group, *reader, false), ZUtil::InvalidDataException);
    // A refused read leaves the output pointer null.
    EXPECT_EQ(group, nullptr);
}
