// Animation sets written by the data builder, read through the animation
// cache with real textures: frames, timing, lookups by id and by the
// platform's name, sharing across levels, and refusals that cache nothing.
#include "AssetsTestSupport.h"
#include "DataBuilder/AnimationSetWriter.h"
#include "DataBuilder/DemoAssets.h"
#include "Framework/Assets/Animation.h"
#include "Framework/Assets/AnimationCache.h"
#include "Framework/Assets/AnimationSet.h"
#include "Framework/Assets/SharedAnimationSetData.h"
#include "Framework/Assets/TextureGroup.h"
#include "Framework/Assets/TextureGroupCache.h"
#include "Framework/Data/ProjectFileFormat.h"
#include "Framework/Data/TextureGroupFileFormat.h"
#include "ZRenderer/TextureWrap.h"
#include "LogCapture.h"
#include "ZUtil/Exceptions.h"
#include "ZUtil/Utf8.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

using namespace Fenmoor::DataBuilder;

namespace
{
    // The texture coordinates and rectangle keep the FrameRecord defaults; tests set them only
    // where they matter.
    FrameRecord Frame(int32_t ticks, int32_t texture)
    {
        FrameRecord frame;
        frame.ticks = ticks;
        frame.texture = texture;
        return frame;
    }

    // The default rate of 10 makes each tick last 0.1 seconds, as TimingAndLookups checks.
    AnimationRecord Anim(uint64_t id, const std::string& name, std::vector<FrameRecord> frames,
                         uint64_t flags = 0, int32_t rate = 10)
    {
        AnimationRecord record;
        record.id = id;
        record.name = name;
        record.flags = flags;
        record.frameRate = rate;
        record.frames = std::move(frames);
        return record;
    }

    // Each test writes set files into a temporary media folder and reads them through an
    // AnimationCache. The cache is built over a TextureGroupCache, which loads textures through
    // the GL rig.
    class AnimationSetTest : public ::testing::Test
    {
    protected:
        // The platform: desktop and keyboard.
        const App::PlatformFlags Platform = App::PlatformFlags::FromValue(Tag::Desktop | Tag::Keyboard);

        void SetUp() override
        {
            FENMOOR_REQUIRE_DISPLAY();
            rig = std::make_unique<AssetsTest::GLRig>();
            project = std::make_unique<FenmoorTest::TestRuntime>(nullptr, Platform);
            groups = new App::TextureGroupCache(project.get(), rig->Loader());
            // The animation cache takes the group cache, so the groups must exist first.
            cache = new App::AnimationCache(project.get(), groups);
        }

        // Writes the set under Media/Anims and returns the path the cache itself resolves for that
        // name.
        std::wstring Write(const std::string& name, const AnimationSetRecord& set)
        {
            WriteAnimationSetFile(folder.Media() / "Anims" / name, set);
            return cache->ResolveSetPath(name);
        }

        // Members are destroyed in reverse order, so the media folder outlives the rig and the
        // project that use it.
        AssetsTest::MediaFolder folder;
        std::unique_ptr<AssetsTest::GLRig> rig;
        std::unique_ptr<FenmoorTest::TestRuntime> project;
        App::TextureGroupCache* groups = nullptr;
        App::AnimationCache* cache = nullptr;
    };
}

TEST_F(AnimationSetTest, FramesReadBackWithTexturesRectanglesAndDefaults)
{
    AnimationSetRecord set;
    set.group = InlineGroup({SolidTexture(4, 4, 255, 0, 0, 255), SolidTexture(2, 8, 0, 0, 255, 255)});
    FrameRecord trimmed = Frame(3, 1);
    // Four corners as x,y pairs: corner 1 is (0.75, 0.5) and corner 2 is (0.25, 1.0).
    trimmed.texCoords = {0.25f, 0.5f, 0.75f, 0.5f, 0.25f, 1.0f, 0.75f, 1.0f};
    trimmed.rectangle = {0.1f, 0.2f, 0.9f, 0.6f};
    // At 0.1 seconds per tick the 3-tick frame covers 0 to 0.3 and the 1-tick frame 0.3 to 0.4, so
    // time 0.35 falls on the frame with texture -1.
    AnimationRecord run = Anim(7, "run", {trimmed, Frame(1, -1)});
    // The second value is tagged Mobile, so this desktop platform reads 3.
    run.properties = {{"speed", "3"}, {"speed", "5", Tag::Mobile}};
    set.animations = {run, Anim(8, "still", {})};

    FenmoorTest::TestRuntime level(project.get(), Platform);
    const auto data = cache->GetAnimationSetData(Write("Hero", set));
    App::AnimationSet* animations = new App::AnimationSet(&level, data);

    App::Animation* animation = animations->FindAnimationByName("run");
    ASSERT_NE(animation, nullptr);
    EXPECT_EQ(animation->GetId(), App::EntityId(7, 0));
    EXPECT_EQ(animation->GetProperties()->GetInt32("speed", 0), 3) << "the mobile value is for another platform";
    const App::AnimationFrame first = animation->GetFrameAt(0.0f);
    ASSERT_NE(first.texture, nullptr);
    // Texture 1 is the 2x8 one, so its height is 8.
    EXPECT_EQ(first.texture->GetHeight(), 8u);
    ASSERT_EQ(first.texCoords.GetCount(), 4u);
    // A stride of 8 bytes fits one pair of 4-byte floats per corner.
    EXPECT_EQ(first.texCoords.GetStride(), 8u);
    EXPECT_FLOAT_EQ(first.texCoords.At(1)->x, 0.75f);
    EXPECT_FLOAT_EQ(first.texCoords.At(2)->y, 1.0f);
    EXPECT_FLOAT_EQ(first.rectangle[0], 0.1f);
    EXPECT_FLOAT_EQ(first.rectangle[3], 0.6f);
    EXPECT_EQ(animation->GetFrameAt(0.35f).texture, nullptr) << "texture -1 is none";
    EXPECT_EQ(animation->GetTextureAt(0.0f), first.texture);

    // An animation without frames gets one that draws nothing.
    App::Animation* still = animations->FindAnimationById(App::EntityId(8, 0));
    ASSERT_NE(still, nullptr);
    // The substituted frame counts as one, and every coordinate and corner of it is zero.
    EXPECT_EQ(still->GetFrameCount(), 1u);
    const App::AnimationFrame none = still->GetFrameAt(1.0f);
    EXPECT_EQ(none.texture, nullptr);
    for (uint32_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ(none.rectangle[i], 0.0f);
        EXPECT_EQ(none.texCoords.At(i)->x, 0.0f);
        EXPECT_EQ(none.texCoords.At(i)->y, 0.0f);
    }

    // Wrap modes reach every texture of the group.
    animation->SetWrapS(ZRenderer::TextureWrap::Repeat);
    // SetWrapS on one animation changes both textures of the set's group; index 2 lies past the
    // group's two textures and gives null.
    EXPECT_EQ(animations->GetTexture(0)->GetWrapS(), ZRenderer::TextureWrap::Repeat);
    EXPECT_EQ(animations->GetTexture(1)->GetWrapS(), ZRenderer::TextureWrap::Repeat);
    EXPECT_EQ(animations->GetTexture(2), nullptr);
}

TEST_F(AnimationSetTest, TimingAndLookups)
{
    AnimationSetRecord set;
    set.group = InlineGroup({SolidTexture(1, 1, 0, 0, 0, 255)});
    // "step" lasts 2 + 0 + 3 = 5 ticks, that is 0.5 seconds; its zero-tick frame is skipped,
    // leaving two frames. A rate of 0 or -5 gives a duration of 0 and a single frame. For the name
    // "jump", among records that fit the platform the greater flags win, and equal flags keep the
    // first record. For a repeated id, the last record wins.
    set.animations = {
        Anim(1, "step", {Frame(2, 0), Frame(0, 0), Frame(3, 0)}),
        Anim(2, "frozen", {Frame(4, 0), Frame(4, 0)}, 0, 0),
        Anim(3, "backwards", {Frame(4, 0), Frame(4, 0)}, 0, -5),
        Anim(4, "jump", {}, 0),
        Anim(5, "jump", {}, 0),                            // same name and flags: the first stays
        Anim(6, "jump", {}, Tag::Desktop),                 // greater flags win
        Anim(7, "jump", {}, Tag::Mobile | Tag::Desktop),   // not this platform's
        Anim(8, "mobile only", {}, Tag::Mobile),
        Anim(1, "repeated id", {}),                        // the last of an id wins
    };
    FenmoorTest::TestRuntime level(project.get(), Platform);
    App::AnimationSet* animations = new App::AnimationSet(&level, cache->GetAnimationSetData(Write("Timing", set)));

    const App::Animation* step = animations->FindAnimationByName("step");
    ASSERT_NE(step, nullptr);
    EXPECT_FLOAT_EQ(step->GetDuration(), 0.5f);
    EXPECT_FLOAT_EQ(step->GetSecondsPerTick(), 0.1f);
    EXPECT_EQ(step->GetFrameCount(), 2u) << "the zero-tick frame gives way to the next";
    // Frames are told apart by where their rectangles lie in the shared data.
    const auto frameAt = [](const App::Animation* a, float time) { return a->GetFrameAt(time).rectangle; };
    // The shared data keeps the frames as the file has them, zero-tick frame included, so the
    // third record is index 2.
    const auto& stepFrames = animations->GetData()->GetAnimation(0)->GetFrames();
    // Times before the start hold the first frame and times past the end (9.0) hold the last; the
    // change comes at 0.2, after 2 ticks.
    EXPECT_EQ(frameAt(step, -1.0f), stepFrames[0].rectangle) << "before the start: the first frame";
    EXPECT_EQ(frameAt(step, 0.0f), stepFrames[0].rectangle);
    EXPECT_EQ(frameAt(step, 0.19f), stepFrames[0].rectangle);
    EXPECT_EQ(frameAt(step, 0.2f), stepFrames[2].rectangle);
    EXPECT_EQ(frameAt(step, 9.0f), stepFrames[2].rectangle);

    for (const char* name : {"frozen", "backwards"})
    {
        SCOPED_TRACE(name);
        const App::Animation* a = animations->FindAnimationByName(name);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->GetDuration(), 0.0f);
        EXPECT_EQ(a->GetFrameCount(), 1u);
    }

    ASSERT_NE(animations->FindAnimationByName("jump"), nullptr);
    EXPECT_EQ(animations->FindAnimationByName("jump")->GetId(), App::EntityId(6, 0));
    EXPECT_EQ(animations->FindAnimationByName("mobile only"), nullptr);
    // Lookup by id ignores platform flags, so the Mobile-only record is found this way though not
    // by name.
    ASSERT_NE(animations->FindAnimationById(App::EntityId(8, 0)), nullptr) << "by id every platform's record";
    EXPECT_EQ(animations->FindAnimationById(App::EntityId(1, 0))->GetName(), "repeated id");
    // Name lookup is case-sensitive.
    EXPECT_EQ(animations->FindAnimationByName("Step"), nullptr);
    // A default EntityId matches no record.
    EXPECT_EQ(animations->FindAnimationById(App::EntityId()), nullptr);

    // Equal flags: the first record of the name.
    set.animations = {Anim(4, "jump", {}), Anim(5, "jump", {})};
    // Written under another name, so the cache reads it fresh rather than returning the earlier
    // set.
    App::AnimationSet* ties = new App::AnimationSet(&level, cache->GetAnimationSetData(Write("Ties", set)));
    EXPECT_EQ(ties->FindAnimationByName("jump")->GetId(), App::EntityId(4, 0));
}

TEST_F(AnimationSetTest, TheCacheSharesSetsAcrossLevelsAndPurgesWhatNoLevelHolds)
{
    WriteTextureGroupFile(folder.Media() / "Texture Groups" / "Shared", {SolidTexture(1, 1, 1, 1, 1, 255)});
    AnimationSetRecord set;
    set.group = SharedGroup("Shared");
    set.animations = {Anim(1, "a", {Frame(1, 0)})};
    // Both files name the same shared texture group.
    const std::wstring kept = Write("Kept", set);
    const std::wstring dropped = Write("Dropped", set);

    // A weak pointer watches the dropped set's data without keeping it alive.
    boost::weak_ptr<App::SharedAnimationSetData> droppedData;
    {
        FenmoorTest::TestRuntime oldLevel(project.get(), Platform);
        new App::AnimationSet(&oldLevel, cache->GetAnimationSetData(kept));
        new App::AnimationSet(&oldLevel, cache->GetAnimationSetData(dropped));
        droppedData = cache->GetAnimationSetData(dropped);
        // One shared group serves both sets.
        EXPECT_EQ(groups->GetSharedCount(), 1u) << "both sets use one shared group";
    }
    // The old level has ended, so only this level holds a set, and only the kept one.
    FenmoorTest::TestRuntime newLevel(project.get(), Platform);
    const auto keptData = cache->GetAnimationSetData(kept);
    new App::AnimationSet(&newLevel, keptData);
    std::filesystem::remove(folder.Media() / "Anims" / "Kept");

    // Purging sets first lets the group purge that follows drop any group that a purged set was
    // the last to hold.
    cache->PurgeUnused();
    groups->PurgeUnused();
    EXPECT_TRUE(droppedData.expired());
    EXPECT_EQ(cache->GetCount(), 1u);
    EXPECT_EQ(cache->GetAnimationSetData(kept), keptData) << "not read again";
    EXPECT_EQ(groups->GetSharedCount(), 1u) << "the kept set holds its group";
}

TEST_F(AnimationSetTest, DamagedSetsAreRefusedAndNothingIsCached)
{
    AnimationSetRecord good;
    good.group = InlineGroup({SolidTexture(1, 1, 1, 1, 1, 255), SolidTexture(1, 1, 1, 1, 1, 255)});
    good.animations = {Anim(1, "walk", {Frame(1, 0), Frame(1, 1)})};
    // Overwrites the first 16 bytes with another file kind's signature, so the set must be refused
    // before anything else is read.
    const auto withSignature = [&](const uint8_t* signature) {
        auto bytes = AnimationSetBytes(good);
        std::memcpy(bytes.data(), signature, 16);
        return bytes;
    };
    // Applies one change to a copy of the good set and gives the bytes it writes to.
    const auto with = [&](auto change) {
        AnimationSetRecord set = good;
        change(set);
        return AnimationSetBytes(set);
    };
    struct Case
    {
        const char* what;
        std::vector<char> bytes;
        const char* message;
    };
    // Counts are refused by value when negative or too large, and by end of file when they pass
    // what the data holds. A frame count of 0x100001 (1048577) is refused by value, while 0x100000
    // gets as far as end of file. A texture index past the group is refused with the animation's
    // name, its index and the frame.
    const std::vector<Case> cases = {
        {"a texture group's signature", withSignature(App::TextureGroupFileFormat::Signature),
         "Supplied file is not an animation set for this platform."},
        {"the project's signature", withSignature(App::ProjectFileFormat::Signature),
         "Supplied file is not an animation set for this platform."},
        {"a texture past the group", with([](AnimationSetRecord& s) { s.animations[0].frames[1].texture = 2; }),
         "animation \"walk\" (0) frame 1 names texture 2"},
        {"a texture past an empty group",
         with([](AnimationSetRecord& s) { s.group = InlineGroup({}); }), "frame 0 names texture 0"},
        {"a negative animation count", with([](AnimationSetRecord& s) { s.animationCountOverride = -1; }),
         "animation count = -1"},
        {"a huge animation count", with([](AnimationSetRecord& s) { s.animationCountOverride = 0x7FFFFFFF; }),
         "animation count = 2147483647"},
        {"more animations than the file holds", with([](AnimationSetRecord& s) { s.animationCountOverride = 5; }),
         "eof"},
        {"a negative frame count", with([](AnimationSetRecord& s) { s.animations[0].frameCountOverride = -3; }),
         "frame count = -3"},
        {"a frame count past the limit",
         with([](AnimationSetRecord& s) { s.animations[0].frameCountOverride = 0x100001; }),
         "frame count = 1048577"},
        {"a frame count at the limit the data cannot back",
         with([](AnimationSetRecord& s) { s.animations[0].frameCountOverride = 0x100000; }), "eof"},
        {"a named group that climbs", with([](AnimationSetRecord& s) { s.group = SharedGroup("../Escape"); }),
         ".."},
    };
    // Every case must throw a DataException whose text holds the expected part and leave the cache
    // empty, so a refused file is never kept.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Each case overwrites the same file, so no earlier case can affect a later one.
        WriteGzipFile(folder.Media() / "Anims" / "Bad", c.bytes);
        try
        {
            cache->GetAnimationSetData(cache->ResolveSetPath("Bad"));
            ADD_FAILURE() << "accepted";
        }
        catch (const ZUtil::DataException& e)
        {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
        EXPECT_EQ(cache->GetCount(), 0u);
    }
    // Empty names, names that climb, absolute paths and backslashes are refused before any file is
    // opened.
    for (const char* name : {"", "../Anims/Bad", "/etc/passwd", "a\\b"})
        EXPECT_THROW(cache->ResolveSetPath(name), ZUtil::InvalidDataException) << name;

    // Cut inside its gzip trailer, the file is damaged too. Bytes after the
    // last animation are one warning, and the set still reads.
    const std::filesystem::path file = folder.Media() / "Anims" / "Bad";
    // A gzip file ends with the data's length in its last four bytes, so cutting them leaves the
    // trailer incomplete.
    WriteGzipFile(file, AnimationSetBytes(good));
    const std::string whole = FenmoorTest::ReadFile(file);
    FenmoorTest::WriteFile(file, whole.substr(0, whole.size() - 4));
    EXPECT_THROW(cache->GetAnimationSetData(cache->ResolveSetPath("Bad")), ZUtil::UnexpectedEndOfFileException);
    EXPECT_EQ(cache->GetCount(), 0u);
    // A single extra zero byte after the last record is only warned about, and the set is still
    // returned.
    std::vector<char> longer = AnimationSetBytes(good);
    longer.push_back(0);
    WriteGzipFile(file, longer);
    // Capture starts after the cut-file read, so only warnings from this read are counted.
    FenmoorTest::LogCapture log;
    EXPECT_NE(cache->GetAnimationSetData(cache->ResolveSetPath("Bad")), nullptr);
    EXPECT_EQ(log.Count(ZLog::LOG_WARNING), 1);
    EXPECT_TRUE(log.Contains(ZLog::LOG_WARNING, "Anims/Bad: 1 byte follows the last record"));
}

TEST_F(AnimationSetTest, TheDemoSetPlaysFromItsSharedGroup)
{
    // The demo set uses one shared texture group, which the count below checks.
    BuildDemoAssets(folder.Media());
    FenmoorTest::TestRuntime level(project.get(), Platform);
    App::AnimationSet* demo = new App::AnimationSet(&level, cache->GetAnimationSetData(cache->ResolveSetPath("Demo")));
    EXPECT_EQ(groups->GetSharedCount(), 1u);

    // "walk" lasts 0.8 seconds, and at 0.25 it has moved to its second frame, which uses texture
    // 1.
    const App::Animation* walk = demo->FindAnimationByName("walk");
    ASSERT_NE(walk, nullptr);
    EXPECT_FLOAT_EQ(walk->GetDuration(), 0.8f);
    EXPECT_EQ(walk->GetTextureAt(0.0f), demo->GetTexture(0));
    const App::AnimationFrame second = walk->GetFrameAt(0.25f);
    EXPECT_EQ(second.texture, demo->GetTexture(1));
    EXPECT_FLOAT_EQ(second.rectangle[3], 0.5f);

    // The blink animation draws nothing at the start, then an 8-pixel-wide texture by 0.1 seconds.
    const App::Animation* blink = demo->FindAnimationById(App::EntityId(1003, 0));
    ASSERT_NE(blink, nullptr);
    EXPECT_EQ(blink->GetTextureAt(0.0f), nullptr);
    ASSERT_NE(blink->GetTextureAt(0.1f), nullptr);
    EXPECT_EQ(blink->GetTextureAt(0.1f)->GetWidth(), 8u);
}

// Frames the engine plays but not as meant, and a texture marked compressed
// whose format is raw pixels: each is kept, with one warning naming the file
// and the record.
TEST_F(AnimationSetTest, OddFramesAndTexturesAreKeptWithOneWarningEach)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    TextureRecord marked = SolidTexture(2, 2, 1, 1, 1, 255);
    // The texture is flagged compressed while its format stays the raw pixels SolidTexture gives.
    marked.header.compressed = 1;
    AnimationSetRecord set;
    set.group = InlineGroup({SolidTexture(1, 1, 1, 1, 1, 255), marked});
    // "walk" has two frames of -1 ticks and "jump" two non-finite frames, yet with the texture
    // there are only three warnings. Each animation warns once and names its first odd frame.
    set.animations = {Anim(1, "walk", {Frame(1, 0), Frame(-1, 0), Frame(-1, 1)}),
                      Anim(2, "jump", {Frame(1, 0), Frame(1, 0), Frame(1, 0)})};
    set.animations[1].frames[1].texCoords[3] = nan;
    set.animations[1].frames[2].rectangle[2] = inf;
    const std::wstring path = Write("Odd", set);
    // Warnings start with the resolved path in UTF-8, so the expected texts are built from it.
    const std::string file = ZUtil::ToUtf8(path);

    FenmoorTest::LogCapture log;
    const auto data = cache->GetAnimationSetData(path);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->GetAnimationCount(), 2);
    // The negative tick count is kept as read, not corrected.
    EXPECT_EQ(data->GetAnimation(0)->GetFrames()[1].ticks, -1) << "kept as the file says";
    EXPECT_EQ(log.Count(ZLog::LOG_WARNING), 3);
    EXPECT_TRUE(log.Contains(ZLog::LOG_WARNING, file + ": animation 0 frame 1 lasts -1 ticks."));
    EXPECT_TRUE(log.Contains(ZLog::LOG_WARNING,
                             file + ": animation 1 frame 1 has a texture coordinate or corner that is not a finite number."));
    EXPECT_TRUE(log.Contains(ZLog::LOG_WARNING, file + ": a 2x2 texture is marked compressed, but its format 0x1908"));
}
