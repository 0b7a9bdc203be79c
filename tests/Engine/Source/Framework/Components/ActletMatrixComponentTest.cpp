// The actlet grid: cells from the object's and the actlet's size, listed
// column by column, their animations advanced together, contacts mapped to
// cells, hidden cells left out of the mesh, and the saved cell list.
#include "ComponentsTestSupport.h"
#include "Framework/Components/ActletMatrixComponent.h"
#include "Framework/Components/AnimationInstance.h"
#include "Framework/SaveState/SaveStateReader.h"
#include "Framework/SaveState/SaveStateWriter.h"
#include "LogCapture.h"
#include "ZUtil/Exceptions.h"

#include <gtest/gtest.h>

#include <string>

using App::ActletMatrixComponent;
using ComponentsTest::Step;
namespace DB = Fenmoor::DataBuilder;

namespace
{
    // Each test builds its own level sketch: a 1000 × 600 layout with layer 2, and the Hero set
    // written before anything reads it.
    class ActletMatrixTest : public ::testing::Test, public ComponentsTest::LevelFixture
    {
    protected:
        ActletMatrixTest()
        {
            WriteHeroSet();
            sketch.AddLayout(1, {{"width", "1000"}, {"height", "600"}});
            sketch.AddLayer(2, 1);
        }

        // A grid object of the "Hero" set playing "walk".
        ActletMatrixComponent* Grid(DB::Properties properties)
        {
            // Object 10 goes on layer 2. The sketch is read once here, so any object added to it
            // beforehand is loaded in the same pass.
            AddHero(sketch, 10, 2, 7, 1, std::move(properties));
            Read(sketch);
            ActletMatrixComponent* grid = Instance(10)->GetActletMatrixComponent();
            EXPECT_NE(grid, nullptr);
            return grid;
        }

        FenmoorTest::LevelSketch sketch;
    };
}

TEST_F(ActletMatrixTest, CellsComeFromTheObjectsAndTheActletsSize)
{
    // With 32-unit actlets (half size 16), a 100 × 20 object holds floor(100 / 32) = 3 columns,
    // and one row even though 20 is under 32. The three cells share the full width at 100 / 3
    // each, so their centres sit at -50 + (i + 0.5) × 100 / 3.
    ActletMatrixComponent* grid = Grid({{"width", "100"}, {"height", "20"}});
    ASSERT_EQ(grid->GetActletCount(), 3);
    EXPECT_EQ(grid->GetRows(), 1);
    const float expected[] = {-100.0f / 3.0f, 0.0f, 100.0f / 3.0f};
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_NEAR(grid->GetActletPosition(i).x, expected[i], 1e-4f);
        EXPECT_EQ(grid->GetActletPosition(i).y, 0.0f);
        ASSERT_NE(grid->GetActletAnimation(i), nullptr);
        EXPECT_EQ(grid->GetActletAnimation(i)->GetAnimationName(), "walk");
    }
    EXPECT_EQ(grid->GetActletHalfSize(), b2Vec2(16.0f, 16.0f));
}

TEST_F(ActletMatrixTest, CellsAreListedColumnByColumn)
{
    // 64 / 32 = 2 columns and 96 / 32 = 3 rows, so index i is column i / 3 and row i % 3.
    ActletMatrixComponent* grid = Grid({{"width", "64"}, {"height", "96"}});
    ASSERT_EQ(grid->GetColumns(), 2);
    ASSERT_EQ(grid->GetRows(), 3);
    for (int32_t i = 0; i < 6; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(grid->GetActlet(i)->column, i / 3);
        EXPECT_EQ(grid->GetActlet(i)->row, i % 3);
    }
    // Cell 1 is column 0, row 1: x = -32 + 16 = -16, and the middle of three rows is y = 0.
    EXPECT_EQ(grid->GetActletPosition(1), b2Vec2(-16.0f, 0.0f));
}

TEST_F(ActletMatrixTest, ActletsOfNoSizeGiveOneCellAndHugeGridsAreCut)
{
    FenmoorTest::LogCapture log;
    // A zero or negative actlet size falls back to a single cell and logs each bad property by
    // name.
    AddHero(sketch, 11, 2, 7, 1, {{"width", "100"}, {"height", "100"}, {"actletWidth", "0"}, {"actletHeight", "-4"}});
    // 1000 / 2 = 500 columns by 500 rows would be 250,000 cells. The grid keeps all 500 columns
    // and cuts the rows to MaxActlets / 500.
    ActletMatrixComponent* huge = Grid({{"width", "1000"}, {"height", "1000"}, {"actletWidth", "2"}, {"actletHeight", "2"}});
    ActletMatrixComponent* flat = Instance(11)->GetActletMatrixComponent();
    EXPECT_EQ(flat->GetActletCount(), 1);
    EXPECT_TRUE(log.Contains("actletWidth"));
    EXPECT_TRUE(log.Contains("actletHeight"));

    EXPECT_EQ(huge->GetColumns(), 500);
    EXPECT_LE(huge->GetActletCount(), ActletMatrixComponent::MaxActlets);
    EXPECT_EQ(huge->GetActletCount(), 500 * (ActletMatrixComponent::MaxActlets / 500));
}

TEST_F(ActletMatrixTest, IndicesOutsideTheGridAreIgnoredWithAnAssertion)
{
    ActletMatrixComponent* grid = Grid({{"width", "100"}, {"height", "20"}});
    FenmoorTest::LogCapture log;
    // The indices are -1, one past the last cell, and a very large index. Setters do nothing, and
    // getters report hidden and no animation.
    for (int32_t index : {-1, 3, 1 << 30})
    {
        SCOPED_TRACE(index);
        grid->SetActletVisible(index, false);
        grid->SetActletScale(index, 2.0f, 2.0f);
        grid->SetActletAnimation(index, nullptr);
        EXPECT_FALSE(grid->IsActletVisible(index));
        EXPECT_EQ(grid->GetActletAnimation(index), nullptr);
    }
    EXPECT_TRUE(log.Contains("Assertion Failed"));
    // The out-of-range calls left every real cell visible.
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_TRUE(grid->IsActletVisible(i));
}

TEST_F(ActletMatrixTest, HiddenCellsAndCellsWithoutAnimationAreNotDrawn)
{
    ActletMatrixComponent* grid = Grid({{"width", "100"}, {"height", "20"}});
    // RebuildMesh returns how many cells it put into the mesh.
    EXPECT_EQ(grid->RebuildMesh(), 3);
    grid->SetActletVisible(1, false);
    EXPECT_EQ(grid->RebuildMesh(), 2);
    grid->SetActletVisible(0, false);
    grid->SetActletVisible(2, false);
    EXPECT_EQ(grid->RebuildMesh(), 0);

    grid->SetActletVisible(2, true);
    // A visible cell with no animation is still left out.
    grid->SetActletAnimation(2, nullptr);
    EXPECT_EQ(grid->RebuildMesh(), 0);
}

TEST_F(ActletMatrixTest, WithoutADefaultAnimationNothingIsDrawnUntilACellGetsOne)
{
    // This object is added without AddHero, so it has no default animation, yet the grid still has
    // its three cells.
    sketch.AddInstance(10, 2, {{"width", "100"}, {"height", "20"}}, 7);
    Read(sketch);
    ActletMatrixComponent* grid = Instance(10)->GetActletMatrixComponent();
    ASSERT_EQ(grid->GetActletCount(), 3);
    EXPECT_EQ(grid->GetActletAnimation(0), nullptr);
    EXPECT_EQ(grid->RebuildMesh(), 0);
    grid->SetActletAnimation(1, level->CreateAnimationInstance(nullptr, HeroAnimation("walk")));
    EXPECT_EQ(grid->RebuildMesh(), 1);
}

TEST_F(ActletMatrixTest, UpdatesAdvanceEveryCellUnlessPaused)
{
    ActletMatrixComponent* grid = Grid({{"width", "100"}, {"height", "20"}});
    // One level update advances every cell's animation by the step and records that time in the
    // cell's lastTime.
    level->Update(Step(0.25f));
    for (int32_t i = 0; i < 3; ++i)
    {
        EXPECT_FLOAT_EQ(grid->GetActletAnimation(i)->GetTime(), 0.25f);
        EXPECT_FLOAT_EQ(grid->GetActlet(i)->lastTime, 0.25f);
    }
    // Pausing the owner stops the cells, so the time stays at 0.25.
    Instance(10)->SetPaused(true);
    level->Update(Step(0.25f));
    EXPECT_FLOAT_EQ(grid->GetActletAnimation(0)->GetTime(), 0.25f);
}

TEST_F(ActletMatrixTest, ContactPointsMapToCellsByX)
{
    // Bounds from x -50 to 50, three cells.
    ActletMatrixComponent* grid = Grid({{"width", "100"}, {"height", "20"}});
    struct Case
    {
        const char* name;
        std::vector<b2Vec2> points;
        int32_t first, last;
    };
    // Points outside the bounds clamp to the first or last cell, and y plays no part. A point
    // exactly on the right edge (50) belongs to cell 2, not to a fourth cell. Several points give
    // the span from the leftmost to the rightmost cell.
    const Case cases[] = {
        {"left of the bounds", {{-80, 0}}, 0, 0},
        {"right of the bounds", {{80, 0}}, 2, 2},
        {"middle", {{0, 5}}, 1, 1},
        {"two points", {{-40, 0}, {40, 0}}, 0, 2},
        {"right edge", {{50, 0}}, 2, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Starting from -1 shows up any call that writes nothing.
        int32_t first = -1, last = -1;
        grid->GetActletRangeFromPoints(c.points.data(), static_cast<int32_t>(c.points.size()), first, last);
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(last, c.last);
    }
}

TEST_F(ActletMatrixTest, TheSavedCellListComesBackAndAListOfAnotherLengthIsRefused)
{
    ActletMatrixComponent* grid = Grid({{"width", "100"}, {"height", "20"}});
    App::AnimationInstance* second = grid->GetActletAnimation(1);
    grid->SetActletVisible(0, false);
    grid->SetActletScale(2, 0.5f, 2.0f);
    level->Update(Step(0.1f));

    std::vector<char> bytes;
    App::SaveStateWriter writer(&bytes);
    grid->SaveState(writer, 3);
    // The cell count, then 28 bytes per cell.
    EXPECT_EQ(bytes.size(), 1u + (1 + 4 + 4) + (4 + 3 * 28));

    // Each saved value is changed so that the restore has something to undo.
    grid->SetActletVisible(0, true);
    grid->SetActletScale(2, 1.0f, 1.0f);
    grid->SetActletAnimation(1, nullptr);
    {
        App::SaveStateReader reader(bytes.data(), bytes.data() + bytes.size());
        grid->RestoreState(reader, 3);
    }
    EXPECT_FALSE(grid->IsActletVisible(0));
    EXPECT_EQ(grid->GetActlet(2)->scaleX, 0.5f);
    EXPECT_EQ(grid->GetActlet(2)->scaleY, 2.0f);
    // The restored cell gets back the very same animation instance, and its lastTime from the
    // update before saving.
    EXPECT_EQ(grid->GetActletAnimation(1), second);
    EXPECT_FLOAT_EQ(grid->GetActlet(1)->lastTime, 0.1f);

    // A cell of the saved size, so each list below differs from a good one only in its count.
    struct Cell
    {
        char bytes[28];
    };
    for (std::size_t count : {0u, 2u, 4u})
    {
        SCOPED_TRACE(count);
        std::vector<char> other;
        App::SaveStateWriter otherWriter(&other);
        otherWriter.WriteArray(std::vector<Cell>(count, Cell{}));
        App::SaveStateReader reader(other.data(), other.data() + other.size());
        // Lists of 0, 2 or 4 cells do not match the grid's 3 and throw. The cell count and cell
        // 0's restored visibility stay as they were.
        EXPECT_THROW(grid->RestoreState(reader, 3), ZUtil::DeserializationException);
        EXPECT_EQ(grid->GetActletCount(), 3);
        EXPECT_FALSE(grid->IsActletVisible(0)) << "left as it was";
    }
}
