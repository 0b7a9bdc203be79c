/*
 * Exercises the index picker that a random generator drives: its minimum and maximum gaps as they
 * follow the number of indices, the repeating first round of three indices, and that larger sets
 * never pick the same index twice running nor leave any waiting long. It also checks that two
 * indices may repeat after their first pair and that zero or one index draws no random numbers.
 * The last test runs the picker self-test and matches its failure count against the repeats of a
 * two-index picker built by hand.
 */
#include "Framework/Assets/RandomIndexPicker.h"
#include "Framework/Assets/RandomPickerSelfTest.h"

#include "ZLog/Log.h"
#include "LogCapture.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace
{
    using FenmoorTest::LogCapture;

    // Adds the indices 0 to count - 1 in order; the picker shares the caller's generator, so
    // pickers made one after another draw from one sequence.
    App::RandomIndexPicker MakePicker(ZUtil::Random& random, int count)
    {
        App::RandomIndexPicker picker(random);
        for (int i = 0; i < count; ++i)
            picker.Add(i);
        return picker;
    }
}

TEST(RandomIndexPicker, GapsFollowTheNumberOfIndices)
{
    // The three tables run in parallel: sizes[i] indices expect gaps from minimum[i] to
    // maximum[i], so nine indices give 3 to 12.
    const int sizes[] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 12};
    const int minimum[] = {2, 2, 2, 2, 2, 2, 2, 3, 3, 4};
    const int maximum[] = {3, 4, 6, 7, 8, 10, 11, 12, 14, 16};
    ZUtil::Random random;
    for (int i = 0; i < 10; ++i)
    {
        App::RandomIndexPicker picker = MakePicker(random, sizes[i]);
        EXPECT_EQ(picker.GetMinimumGap(), minimum[i]) << sizes[i];
        EXPECT_EQ(picker.GetMaximumGap(), maximum[i]) << sizes[i];
    }

    // Adding an index again adds no entry.
    App::RandomIndexPicker picker = MakePicker(random, 9);
    // 3 is already among 0 to 8, so the maximum gap stays the 12 that nine indices give.
    picker.Add(3);
    EXPECT_EQ(picker.GetMaximumGap(), 12);
}

TEST(RandomIndexPicker, ThreeIndicesRepeatTheirFirstOrder)
{
    ZUtil::Random random(17);
    App::RandomIndexPicker picker = MakePicker(random, 3);
    std::vector<int> first;
    for (int i = 0; i < 3; ++i)
        first.push_back(picker.Pick());
    // The first round holds each index once, in whatever order the seed gives.
    EXPECT_EQ(std::set<int>(first.begin(), first.end()), (std::set<int>{0, 1, 2}));
    for (int i = 0; i < 30; ++i)
        ASSERT_EQ(picker.Pick(), first[i % 3]) << i;
}

TEST(RandomIndexPicker, LargerSetsNeverRepeatAPickAndServeEveryIndex)
{
    for (int count = 3; count <= 12; ++count)
    {
        ZUtil::Random random(count);
        App::RandomIndexPicker picker = MakePicker(random, count);
        // Every entry starts at 0, as if each index had been picked just before the first pick, so
        // the wait bound covers indices not yet picked too; for 12 indices the bound is 25 picks.
        std::vector<int> lastPick(count, 0);
        int previous = -1;
        for (int pick = 1; pick <= 2000; ++pick)
        {
            const int index = picker.Pick();
            ASSERT_NE(index, previous) << count << " indices, pick " << pick;
            previous = index;
            lastPick[index] = pick;
            // Nothing waits much longer than the maximum gap.
            for (int i = 0; i < count; ++i)
                ASSERT_LE(pick - lastPick[i], 2 * count + 1) << count << " indices, index " << i;
        }
    }
}

TEST(RandomIndexPicker, TwoIndicesPlayBothFirstThenMayRepeat)
{
    ZUtil::Random random(1);
    App::RandomIndexPicker picker = MakePicker(random, 2);
    const int a = picker.Pick();
    // With indices 0 and 1, 1 - a is the other one.
    EXPECT_EQ(picker.Pick(), 1 - a);
    int repeats = 0, previous = -1;
    for (int i = 0; i < 200; ++i)
    {
        const int index = picker.Pick();
        repeats += index == previous;
        previous = index;
    }
    // Over 200 picks at least one repeat is expected.
    EXPECT_GT(repeats, 0);
}

TEST(RandomIndexPicker, OneOrNoIndexUsesNoRandomNumbers)
{
    // Both generators share a seed; comparing their next outputs afterwards shows whether the
    // picker used any random output.
    ZUtil::Random random(8), reference(8);
    App::RandomIndexPicker empty(random);
    // An empty picker gives -1.
    EXPECT_EQ(empty.Pick(), -1);

    App::RandomIndexPicker one(random);
    one.Add(42);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(one.Pick(), 42);
    // Overdue from the start, a single index is chosen from a list of one,
    // which still draws Range(0, 0): no output is used.
    EXPECT_EQ(random.Next(), reference.Next());

    // Clear returns the picker to empty, so it gives -1 again.
    one.Clear();
    EXPECT_EQ(one.Pick(), -1);
}

TEST(RandomPickerSelfTest, ReportsEveryRepeatAsAFailure)
{
    LogCapture log;
    const int failures = App::RunRandomPickerSelfTest();
    // Only the two-index set can repeat: with no candidate it falls back to all.
    EXPECT_GT(failures, 0);
    // Exactly one log entry is expected for each failure.
    ASSERT_EQ(log.entries.size(), static_cast<size_t>(failures));
    for (const ZLog::LogEntry& entry : log.entries)
    {
        EXPECT_EQ(entry.level, 3);
        EXPECT_EQ(entry.tag, "");
        EXPECT_EQ(entry.message, "FAIL");
    }

    int twoIndexRepeats = 0, previous = -1;
    ZUtil::Random random(0);
    // The test expects this picker (seed 0, the same two arguments, indices 1 and 2, 1000 picks)
    // to repeat exactly as often as the self-test reports failures.
    App::RandomIndexPicker picker(random, 1.0f / 3.0f, 4.0f / 3.0f);
    picker.Add(1);
    picker.Add(2);
    for (int i = 0; i < 1000; ++i)
    {
        const int pick = picker.Pick();
        twoIndexRepeats += pick == previous;
        previous = pick;
    }
    EXPECT_EQ(failures, twoIndexRepeats);
}
