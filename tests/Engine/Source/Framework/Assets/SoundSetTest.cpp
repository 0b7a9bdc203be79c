// Sound sets over a sample cache of named samples: which samples a name
// stands for, how picks vary, and how a derived cache's overrides change a
// set's base names while the project's sets stay as they are.
#include "FrameworkTestSupport.h"
#include "Framework/Assets/SampleCache.h"
#include "Framework/Assets/SoundOverrides.h"
#include "Framework/Assets/SoundSet.h"
#include "Framework/Assets/SoundSetCache.h"
#include "Framework/Entities/SampleEntity.h"
#include "Framework/Entities/SharedBehaviourData.h"
#include "LogCapture.h"
#include "ZUtil/Random.h"

#include <gtest/gtest.h>

#include <set>

using namespace Fenmoor::DataBuilder;

namespace
{
    class SoundSetTest : public ::testing::Test
    {
    protected:
        // A project sample as the project file gives it, named and in the cache.
        void AddSamples(const std::vector<std::string>& names)
        {
            for (const std::string& name : names)
            {
                const auto bytes = FenmoorTest::RecordBytes([&](ZUtil::BinaryWriter& out) {
                    out.WriteUInt64(++m_NextId);
                    WriteProperties(out, {{"name", name}});
                    out.WriteString(name + ".wav");
                });
                const auto reader = ZUtil::BinaryReader::FromVector(bytes);
                auto* sample = new App::SampleEntity(&runtime, *reader);
                sample->SetSampleName(name);
                samples->AddSample(sample);
            }
        }

        static std::vector<std::string> Names(const App::SoundSet& set)
        {
            std::vector<std::string> names;
            for (const App::SampleEntity* sample : set.GetSamples())
                names.push_back(sample->GetSampleName());
            return names;
        }

        std::vector<std::string> Picks(App::SoundSet& set, int count)
        {
            std::vector<std::string> picks;
            for (int i = 0; i < count; ++i)
                picks.push_back(set.PickSampleName());
            return picks;
        }

        App::SoundOverrides* Overrides(const Properties& rules)
        {
            const auto bytes = FenmoorTest::RecordBytes(
                [&](ZUtil::BinaryWriter& out) { WriteBehaviour(out, {++m_NextId, "SoundOverrides", rules, ""}); });
            const auto reader = ZUtil::BinaryReader::FromVector(bytes);
            return new App::SoundOverrides(&runtime, nullptr, runtime.CreateSharedBehaviourData(*reader));
        }

        FenmoorTest::TestRuntime runtime;
        App::SampleCache* samples = new App::SampleCache(&runtime);
        ZUtil::Random random{1234};
        FenmoorTest::LogCapture log;

    private:
        uint64_t m_NextId = 0;
    };
}

TEST_F(SoundSetTest, ASetListsTheSamplesNamedAfterIt)
{
    struct Case
    {
        const char* set;
        std::vector<std::string> samples; // in the cache
        std::vector<std::string> listed;  // in the set, in order
    };
    const std::vector<Case> cases = {
        {"step", {"step_1", "step_2", "step_3"}, {"step_1", "step_2", "step_3"}},
        // The bare name is found once per form.
        {"hit", {"hit", "hit_1"}, {"hit", "hit", "hit_1", "hit", "hit", "hit", "hit"}},
        // A form's scan ends nine numbers after its last hit.
        {"ding", {"ding_1", "ding_12"}, {"ding_1"}},
        {"ding", {"ding_1", "ding_5", "ding_12"}, {"ding_1", "ding_5", "ding_12"}},
        {"a", {"a-v3", "a%2", "av1", "a_v9", "a-1"}, {"a%2", "a_v9", "av1", "a-1", "a-v3"}},
        {"jump", {"jumpy", "Jump_1", "jump_01", "jump_"}, {}},
        {"none", {}, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.set);
        FenmoorTest::TestRuntime own;
        samples = new App::SampleCache(&own);
        for (const std::string& name : c.samples)
        {
            const auto bytes = FenmoorTest::RecordBytes([&](ZUtil::BinaryWriter& out) {
                out.WriteUInt64(0);
                WriteProperties(out, {});
                out.WriteString(name);
            });
            const auto reader = ZUtil::BinaryReader::FromVector(bytes);
            auto* sample = new App::SampleEntity(&own, *reader);
            sample->SetSampleName(name);
            samples->AddSample(sample);
        }
        App::SoundSet set(samples, &random, c.set);
        EXPECT_EQ(Names(set), c.listed);
        EXPECT_EQ(set.IsEmpty(), c.listed.empty());
    }
}

TEST_F(SoundSetTest, PicksVaryWithoutQuickRepeats)
{
    AddSamples({"step_1", "step_2", "step_3", "two_1", "two_2", "solo_1"});
    App::SoundSetCache cache(samples, &random);

    // Three samples: after a random first round exactly one is a candidate
    // each time, so the round repeats.
    const auto steps = Picks(*cache.GetSoundSet("step"), 9);
    EXPECT_EQ(std::set<std::string>(steps.begin(), steps.begin() + 3).size(), 3u);
    for (int i = 3; i < 9; ++i)
        EXPECT_EQ(steps[i], steps[i % 3]) << i;

    // Two samples: the first two picks play both.
    const auto two = Picks(*cache.GetSoundSet("two"), 2);
    EXPECT_NE(two[0], two[1]);

    // One sample (a variant: the bare name would be listed six times):
    // always it, without a draw.
    ZUtil::Random untouched = random;
    for (const auto& pick : Picks(*cache.GetSoundSet("solo"), 5))
        EXPECT_EQ(pick, "solo_1");
    EXPECT_EQ(random.Next(), untouched.Next());

    // No sample: the empty name, quietly; the set is made once and kept.
    App::SoundSet* silent = cache.GetSoundSet("silent");
    ASSERT_NE(silent, nullptr);
    EXPECT_EQ(silent->PickSampleName(), "");
    EXPECT_EQ(silent->PickSample(), nullptr);
    EXPECT_EQ(cache.GetSoundSet("silent"), silent);
    EXPECT_TRUE(log.entries.empty());
}

TEST_F(SoundSetTest, OverridesChangeTheBaseNamesOfADerivedCachesSets)
{
    AddSamples({"jump_1", "jump_2", "land", "thud_1"});
    App::SoundSetCache project(samples, &random);
    struct Case
    {
        const char* rule;
        std::vector<std::string> baseNames;
        std::size_t samples;
    };
    const std::vector<Case> cases = {
        {"+land", {"jump", "land"}, 8}, // land is listed once per form
        {"-", {}, 0},
        {"-land", {}, 0},
        {"!land", {"land"}, 6},
        {"!", {""}, 0},
        {"land", {"land"}, 6},          // a set with samples replaces
        {"silence", {"jump"}, 2},       // an empty one does not
        {"", {"jump"}, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.rule);
        App::SoundSetCache derived(&project, Overrides({{"jump", c.rule}}));
        const App::SoundSet* jump = derived.GetSoundSet("jump");
        EXPECT_EQ(jump->GetName(), "jump");
        EXPECT_EQ(jump->GetBaseNames(), c.baseNames);
        EXPECT_EQ(jump->GetSamples().size(), c.samples);
        EXPECT_EQ(derived.GetSoundSet("thud")->GetSamples().size(), 1u) << "a set without a rule is the parent's";
    }
    EXPECT_EQ(project.GetSoundSet("jump")->GetBaseNames(), std::vector<std::string>{"jump"});
    EXPECT_EQ(project.GetSoundSet("jump")->GetSamples().size(), 2u);

    // A derived cache of a derived cache starts from the changed names.
    App::SoundSetCache first(&project, Overrides({{"jump", "+land"}}));
    App::SoundSetCache second(&first, Overrides({{"jump", "+thud"}}));
    EXPECT_EQ(second.GetSoundSet("jump")->GetBaseNames(), (std::vector<std::string>{"jump", "land", "thud"}));
    EXPECT_EQ(&second.GetProjectCache(), &project);

    // Without overrides a derived cache rebuilds the parent's sets.
    App::SoundSetCache plain(&first, nullptr);
    EXPECT_EQ(plain.GetSoundSet("jump")->GetBaseNames(), (std::vector<std::string>{"jump", "land"}));
}
