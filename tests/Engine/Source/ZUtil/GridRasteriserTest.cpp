/*
 * Tests OccupancyGrid, a 16 by 16 grid of cells laid over a world rectangle. Boxes and circles are
 * rasterised into it under three coverage modes, and the set cells are compared with the geometric
 * rule for each mode, worked out here in local cell units. A SetBox or SetCircle call replaces the
 * grid's contents rather than adding to them: an outside box leaves a previously full grid empty.
 * Grids with equal bounds combine cell by cell through And, Or and Xor, which write into the grid
 * they are called on.
 */
#include "ZUtil/OccupancyGrid.h"
#include "ZLog/Log.h"
#include "LogCapture.h"

#include <gtest/gtest.h>
#include <cmath>
#include <random>
#include <string>
#include <vector>

using ZUtil::GridCoverage;
using ZUtil::OccupancyGrid;

namespace
{
    using FenmoorTest::LogCapture;

    // Takes corners in Box2D's order, lower bound first.
    b2AABB Rect(float x0, float y0, float x1, float y1) { return b2AABB{b2Vec2(x0, y0), b2Vec2(x1, y1)}; }

    // The set cells as a picture, row 15 first, for readable failures.
    std::string Picture(const OccupancyGrid& grid)
    {
        std::string text;
        // Rows run from the highest down, so the picture reads with local y pointing up, as in the
        // world.
        for (int r = OccupancyGrid::Size - 1; r >= 0; --r)
        {
            for (int c = 0; c < OccupancyGrid::Size; ++c)
                text += grid.GetCell(c, r) ? '#' : '.';
            text += '\n';
        }
        return text;
    }

    // True when exactly the cells with column in [c0, c1] and row in [r0, r1] are set.
    bool IsBlock(const OccupancyGrid& grid, int c0, int c1, int r0, int r1)
    {
        // Walks every cell, so a stray set cell outside the block also fails the check.
        for (int r = 0; r < OccupancyGrid::Size; ++r)
            for (int c = 0; c < OccupancyGrid::Size; ++c)
                if (grid.GetCell(c, r) != (c >= c0 && c <= c1 && r >= r0 && r <= r1))
                    return false;
        return true;
    }

    // Distances from a point to the nearest and farthest point of the cell.
    float NearestDistance(float px, float py, int c, int r)
    {
        // Per axis, the gap is how far the point lies before the cell's low edge or past its high
        // edge, and zero when inside. For example, px 3.5 against column 1 gives max(1 - 3.5, 3.5
        // - 2, 0) = 1.5.
        const float dx = std::fmax(std::fmax(float(c) - px, px - float(c + 1)), 0.0f);
        const float dy = std::fmax(std::fmax(float(r) - py, py - float(r + 1)), 0.0f);
        return std::sqrt(dx * dx + dy * dy);
    }

    float FarthestDistance(float px, float py, int c, int r)
    {
        // The farthest point of a cell is one of its corners: per axis, take the larger distance
        // to either edge.
        const float dx = std::fmax(std::fabs(float(c) - px), std::fabs(float(c + 1) - px));
        const float dy = std::fmax(std::fabs(float(r) - py), std::fabs(float(r + 1) - py));
        return std::sqrt(dx * dx + dy * dy);
    }
}

TEST(GridRasteriser, BoxInEachMode)
{
    // 0.16 cells per world unit: the box spans local x 2.4 to 13.6, y 2.2 to 12.8.
    OccupancyGrid grid(Rect(0, 0, 100, 100));
    // Touched takes columns 2 to 13, but FullyCovered takes only 3 to 12, the cells that fit
    // wholly inside. On y, 12.8 lets row 12 be touched, while only rows 3 to 11 lie wholly inside.
    const b2AABB box = Rect(15.0f, 13.75f, 85.0f, 80.0f);

    struct Case
    {
        GridCoverage mode;
        int c0, c1, r0, r1;
    };
    // CentreInside matches Touched here because each partial edge cell still holds its centre: 2.5
    // ≥ 2.4 and 13.5 ≤ 13.6 on x, and 2.5 ≥ 2.2 and 12.5 ≤ 12.8 on y.
    const Case cases[] = {
        {GridCoverage::Touched, 2, 13, 2, 12},
        {GridCoverage::CentreInside, 2, 13, 2, 12},
        {GridCoverage::FullyCovered, 3, 12, 3, 11},
    };
    for (const Case& c : cases)
    {
        // The same grid is reused for each mode, and IsBlock checks every cell, so leftovers from
        // the previous mode would fail.
        grid.SetBox(box, c.mode);
        EXPECT_TRUE(IsBlock(grid, c.c0, c.c1, c.r0, c.r1)) << "mode " << int(c.mode) << "\n" << Picture(grid);
    }
}

TEST(GridRasteriser, BoxEdgesInsideOneBlockKeepBothLimits)
{
    // Local x 2.2 to 4.6 starts and ends inside the first block of columns.
    OccupancyGrid grid(Rect(0, 0, 16, 16));
    // Local x 2.2 to 4.6 touches columns 2, 3 and 4, and y 9.5 to 10.5 touches rows 9 and 10,
    // giving 3 × 2 = 6 cells.
    grid.SetBox(Rect(2.2f, 9.5f, 4.6f, 10.5f), GridCoverage::Touched);
    EXPECT_TRUE(IsBlock(grid, 2, 4, 9, 10)) << Picture(grid);
    EXPECT_EQ(6, grid.Count());
}

TEST(GridRasteriser, BoxesOutsideAndBeyondTheBounds)
{
    OccupancyGrid grid(Rect(0, 0, 16, 16));
    for (GridCoverage mode : {GridCoverage::Touched, GridCoverage::CentreInside, GridCoverage::FullyCovered})
    {
        // A box reaching past every bound sets all 256 cells and every block.
        grid.SetBox(Rect(-10, -10, 100, 100), mode);
        EXPECT_EQ(256, grid.Count());
        EXPECT_TRUE(grid.AllBlocksOccupied());

        // x 20 to 30 lies right of the 16-unit grid, and y -9 to -1 lies below it. Each call must
        // also clear the full grid from the line before.
        grid.SetBox(Rect(20, 2, 30, 5), mode);
        EXPECT_TRUE(grid.IsEmpty()) << Picture(grid);
        grid.SetBox(Rect(2, -9, 5, -1), mode);
        EXPECT_TRUE(grid.IsEmpty()) << Picture(grid);

        // Inverted and not-a-number boxes cover nothing.
        grid.SetBox(Rect(5, 5, 2, 8), mode);
        EXPECT_TRUE(grid.IsEmpty());
        // A NaN corner compares false with everything; the grid must still come out empty.
        grid.SetBox(Rect(std::nanf(""), 0, 8, 8), mode);
        EXPECT_TRUE(grid.IsEmpty());
    }
}

TEST(GridRasteriser, RandomBoxesMatchTheGeometricDefinitionOfEachMode)
{
    // Coordinates reach beyond the 32-unit bounds on every side, so clipping is exercised too. The
    // fixed seed repeats the same 400 boxes on every run.
    OccupancyGrid grid(Rect(-3, 5, 29, 37));  // two world units per cell
    std::mt19937 random(7);
    std::uniform_real_distribution<float> coordinate(-8.0f, 42.0f);
    for (int round = 0; round < 400; ++round)
    {
        float x0 = coordinate(random), x1 = coordinate(random), y0 = coordinate(random), y1 = coordinate(random);
        if (x0 > x1) std::swap(x0, x1);
        if (y0 > y1) std::swap(y0, y1);
        // The expectation is computed in local cell units, where cell c spans [c, c+1].
        const b2AABB local = grid.WorldToLocal(Rect(x0, y0, x1, y1));
        const float lx = local.lowerBound.x, hx = local.upperBound.x, ly = local.lowerBound.y, hy = local.upperBound.y;

        for (GridCoverage mode : {GridCoverage::Touched, GridCoverage::CentreInside, GridCoverage::FullyCovered})
        {
            grid.SetBox(Rect(x0, y0, x1, y1), mode);
            for (int r = 0; r < 16; ++r)
                for (int c = 0; c < 16; ++c)
                {
                    bool expected = false;
                    // Touched uses strict comparisons, so a box ending exactly on a cell edge does
                    // not touch the next cell. CentreInside and FullyCovered both include the
                    // edge.
                    if (mode == GridCoverage::Touched)  // the cell overlaps the box
                        expected = c < hx && c + 1 > lx && r < hy && r + 1 > ly;
                    else if (mode == GridCoverage::CentreInside)
                        expected = c + 0.5f >= lx && c + 0.5f <= hx && r + 0.5f >= ly && r + 0.5f <= hy;
                    else  // the cell lies inside the box
                        expected = c >= lx && c + 1 <= hx && r >= ly && r + 1 <= hy;
                    // ASSERT stops at the first mismatch, so a bad round prints one picture rather
                    // than hundreds.
                    ASSERT_EQ(expected, grid.GetCell(c, r)) << "round " << round << " mode " << int(mode) << " cell "
                                                            << c << "," << r << "\n" << Picture(grid);
                }
        }
    }
}

TEST(GridRasteriser, RandomCirclesMatchTheGeometricDefinitionOfEachMode)
{
    // 32 units over 16 cells makes two units per cell, hence the local radius below is half the
    // world radius.
    OccupancyGrid grid(Rect(10, 10, 42, 42));
    std::mt19937 random(11);
    std::uniform_real_distribution<float> coordinate(0.0f, 52.0f);
    std::uniform_real_distribution<float> radius(0.1f, 20.0f);
    // Float rounding can flip a cell right at the rim, so cells within 1e-3 local units of the
    // radius are not judged.
    const float tolerance = 1e-3f;
    for (int round = 0; round < 300; ++round)
    {
        const b2Vec2 centre(coordinate(random), coordinate(random));
        const float r = radius(random);
        const b2Vec2 lc = grid.WorldToLocal(centre);
        const float lr = r * 0.5f;
        for (GridCoverage mode : {GridCoverage::Touched, GridCoverage::CentreInside, GridCoverage::FullyCovered})
        {
            grid.SetCircle(centre, r, mode);
            for (int row = 0; row < 16; ++row)
                for (int c = 0; c < 16; ++c)
                {
                    float distance = 0.0f;
                    // Each mode reduces to one distance: the cell's nearest point for Touched, its
                    // centre for CentreInside, and its farthest corner for FullyCovered. The cell
                    // must be set exactly when that distance is below the local radius.
                    if (mode == GridCoverage::Touched)
                        distance = NearestDistance(lc.x, lc.y, c, row);
                    else if (mode == GridCoverage::CentreInside)
                        distance = std::hypot(c + 0.5f - lc.x, row + 0.5f - lc.y);
                    else
                        distance = FarthestDistance(lc.x, lc.y, c, row);
                    if (std::fabs(distance - lr) < tolerance)
                        continue;  // on the rim: either answer is fair
                    ASSERT_EQ(distance < lr, grid.GetCell(c, row)) << "round " << round << " mode " << int(mode)
                                                                  << " cell " << c << "," << row << "\n" << Picture(grid);
                }
        }
    }
}

TEST(GridRasteriser, CircleFarFromEveryRowSetsNothing)
{
    OccupancyGrid grid(Rect(0, 0, 16, 16));
    grid.SetBox(Rect(0, 0, 16, 16), GridCoverage::Touched);
    // A circle centred at y 30 with radius 3 stays above the grid's top at 16. The grid filled
    // just before must come out empty.
    grid.SetCircle(b2Vec2(8.0f, 30.0f), 3.0f, GridCoverage::Touched);
    EXPECT_TRUE(grid.IsEmpty());
}

TEST(GridRasteriser, CircleOnOblongCellsLogsAndUsesTheHorizontalScale)
{
    // The x scale is one cell per unit but the y scale is a half, so the equal-scale assertion
    // fails and logs the failed expression, then a message, both at level 3.
    OccupancyGrid grid(Rect(0, 0, 16, 32));  // cells one unit wide, two high
    LogCapture log;
    grid.SetCircle(b2Vec2(8.0f, 16.0f), 2.0f, GridCoverage::CentreInside);

    ASSERT_EQ(2u, log.entries.size());
    EXPECT_EQ(3, log.entries[0].level);
    EXPECT_EQ("Assertion Failed: ", log.entries[0].tag);
    EXPECT_EQ("m_WorldToLocalScale.x == m_WorldToLocalScale.y", log.entries[0].message);
    EXPECT_EQ(3, log.entries[1].level);
    EXPECT_EQ("", log.entries[1].tag);
    EXPECT_EQ("Setting a circle shape is only implemented if the grid squares are actually square.",
              log.entries[1].message);
    // Radius 2 in x scale around local (8, 8): rows 6 to 9 hold cell centres within reach.
    EXPECT_TRUE(grid.GetCell(7, 6) && grid.GetCell(8, 9));
    // Cell centres sit at row + 0.5. Rows 6 and 9 have centres 1.5 from y 8, inside the radius of
    // 2, while rows 5 and 10 have centres 2.5 away, outside it.
    EXPECT_FALSE(grid.GetCell(8, 5) || grid.GetCell(8, 10));
}

TEST(GridRasteriser, LocalCoordinatesOfAnOffsetGrid)
{
    OccupancyGrid grid(Rect(-40, 100, 60, 150));
    // Width 100 and height 50 each map onto 16 cells, so the world midpoint (10, 125) lands at
    // local (8, 8).
    const b2Vec2 middle = grid.WorldToLocal(b2Vec2(-40 + 50, 100 + 25));
    EXPECT_FLOAT_EQ(8.0f, middle.x);
    EXPECT_FLOAT_EQ(8.0f, middle.y);
    // The upper corner of the bounds maps to 16, one past the last cell index.
    const b2Vec2 corner = grid.WorldToLocal(b2Vec2(60, 150));
    EXPECT_FLOAT_EQ(16.0f, corner.x);
    EXPECT_FLOAT_EQ(16.0f, corner.y);
}

TEST(GridRasteriser, CombiningGrids)
{
    const b2AABB bounds = Rect(0, 0, 16, 16);
    OccupancyGrid left(bounds), bottom(bounds), result(bounds);
    left.SetBox(Rect(0, 0, 8, 16), GridCoverage::Touched);
    bottom.SetBox(Rect(0, 0, 16, 8), GridCoverage::Touched);

    // The left half and the bottom half share only the lower-left 8 by 8 cells.
    result.And(left, bottom);
    EXPECT_TRUE(IsBlock(result, 0, 7, 0, 7));
    EXPECT_FALSE(result.AllBlocksOccupied());
    result.Or(left, bottom);
    // The union counts 128 + 128 - 64 = 192 cells.
    EXPECT_EQ(192, result.Count());
    EXPECT_FALSE(result.AllBlocksOccupied());  // the upper right block is empty
    result.Xor(left, bottom);
    // Xor drops the shared 64 from each half, leaving 128.
    EXPECT_EQ(128, result.Count());
    // Cell (0,0) lay in both halves, so Xor clears it; (0,15) lay only in the left half.
    EXPECT_FALSE(result.GetCell(0, 0));
    EXPECT_TRUE(result.GetCell(0, 15));

    OccupancyGrid full(bounds), complement(bounds);
    full.SetBox(bounds, GridCoverage::Touched);
    EXPECT_TRUE(full.AllBlocksOccupied());
    // Xor with the full grid yields the right half, the complement of left, so And-ing it with
    // left leaves nothing.
    complement.Xor(full, left);
    result.And(left, complement);
    EXPECT_TRUE(result.IsEmpty());
    EXPECT_FALSE(result.Any());
    // The target may also be an input; Xor of a grid with itself clears it.
    left.Xor(left, left);
    EXPECT_TRUE(left.IsEmpty());
}
