/*
 * Rasterises boxes and circles into the 16 x 16 bit mask. WorldToLocal maps a shape to cell units,
 * and ToCells turns each axis extent into a half-open run of cells under the chosen coverage mode.
 * Precomputed row and column masks then turn those runs into whole 64-bit block values. Block 0
 * holds columns and rows 0 to 7, block 1 holds columns 8 to 15 of those rows, and blocks 2 and 3
 * do the same for rows 8 to 15.
 */
#include "ZUtil/OccupancyGrid.h"
#include "ZUtil/Assert.h"

#include <algorithm>
#include <cmath>

namespace ZUtil
{
    namespace
    {
        // Within a block, cell (c, r) is bit r * 8 + c.
        struct MaskTables
        {
            // columnsBelow[k] repeats the low k bits in all eight bytes, one byte per row.
            uint64_t columnsBelow[9];  // columns 0 .. k-1
            uint64_t columnsFrom[9];   // columns k .. 7
            uint64_t rowsBelow[9];
            uint64_t rowsFrom[9];
        };

        constexpr MaskTables BuildMaskTables()
        {
            MaskTables t{};
            for (int k = 0; k <= 8; ++k)
            {
                uint64_t columns = 0;
                for (int c = 0; c < k; ++c)
                    columns |= 0x0101010101010101ull << c;
                // Shifting a 64-bit value by 64 is undefined, hence the k == 8 case.
                const uint64_t rows = (k == 8) ? ~0ull : ((1ull << (8 * k)) - 1);
                t.columnsBelow[k] = columns;
                t.columnsFrom[k] = ~columns;
                t.rowsBelow[k] = rows;
                t.rowsFrom[k] = ~rows;
            }
            return t;
        }

        // It is built at compile time, so it is ready before any static initialiser runs, the
        // self-test included.
        constexpr MaskTables Masks = BuildMaskTables();

        struct CellRun
        {
            int first;
            int end;  // exclusive
        };

        // The cells an interval of local coordinates covers in a mode, limited
        // to the grid. Anything that is not a number covers nothing.
        CellRun ToCells(float lo, float hi, GridCoverage mode)
        {
            // The self-test's x interval is 2.4 to 13.6 (15 to 85 of a 0 to 100 world). Touched
            // and CentreInside both give cells 2 to 13; FullyCovered gives 3 to 12.
            float first = 0.0f, end = 0.0f;
            switch (mode)
            {
            case GridCoverage::Touched:
                first = std::floor(lo);
                end = std::ceil(hi);
                break;
            case GridCoverage::CentreInside:
                first = std::ceil(lo - 0.5f);
                end = std::floor(hi + 0.5f);
                break;
            case GridCoverage::FullyCovered:
                first = std::ceil(lo);
                end = std::floor(hi);
                break;
            }
            // The negated tests also catch NaN, since every comparison with NaN is false. An empty
            // or off-grid run becomes {0, 0}.
            if (!(first < end) || !(end > 0.0f) || !(first < float(OccupancyGrid::Size)))
                return {0, 0};
            // Clamp in float first: converting an out-of-range float is undefined.
            return {int(std::fmax(first, 0.0f)), int(std::fmin(end, float(OccupancyGrid::Size)))};
        }

        // Masks of the part of a run that falls in the block starting at base.
        uint64_t ColumnMask(const CellRun& run, int base)
        {
            // Clamping to 0..8 makes a run that misses the block give first == end, an empty mask.
            // Run 2..14 at base 8 gives columns 0 to 5 of that block.
            const int first = std::min(std::max(run.first - base, 0), 8);
            const int end = std::min(std::max(run.end - base, 0), 8);
            return Masks.columnsFrom[first] & Masks.columnsBelow[end];
        }

        uint64_t RowMask(const CellRun& run, int base)
        {
            const int first = std::min(std::max(run.first - base, 0), 8);
            const int end = std::min(std::max(run.end - base, 0), 8);
            return Masks.rowsFrom[first] & Masks.rowsBelow[end];
        }

        // Column 13, row 9 lies in block 1 + 2 = 3.
        int BlockOf(int column, int row) { return column / 8 + 2 * (row / 8); }
    }

    OccupancyGrid::OccupancyGrid(const b2AABB& bounds)
    {
        // m_Cells has no initialiser, so it is zeroed before use.
        Clear();
        SetBounds(bounds);
    }

    void OccupancyGrid::SetBounds(const b2AABB& bounds)
    {
        m_Bounds = bounds;
        m_Origin = bounds.lowerBound;
        m_Extent = bounds.upperBound - bounds.lowerBound;
        m_WorldToLocalScale.Set(float(Size) / m_Extent.x, float(Size) / m_Extent.y);
    }

    void OccupancyGrid::Clear()
    {
        for (uint64_t& block : m_Cells)
            block = 0;
    }

    b2Vec2 OccupancyGrid::WorldToLocal(const b2Vec2& world) const
    {
        return b2Vec2(m_WorldToLocalScale.x * (world.x - m_Origin.x), m_WorldToLocalScale.y * (world.y - m_Origin.y));
    }

    b2AABB OccupancyGrid::WorldToLocal(const b2AABB& world) const
    {
        return b2AABB{WorldToLocal(world.lowerBound), WorldToLocal(world.upperBound)};
    }

    void OccupancyGrid::SetBox(const b2AABB& box, GridCoverage mode)
    {
        const b2AABB local = WorldToLocal(box);
        const CellRun columns = ToCells(local.lowerBound.x, local.upperBound.x, mode);
        const CellRun rows = ToCells(local.lowerBound.y, local.upperBound.y, mode);
        for (int block = 0; block < 4; ++block)
            m_Cells[block] = ColumnMask(columns, 8 * (block % 2)) & RowMask(rows, 8 * (block / 2));
    }

    void OccupancyGrid::SetCircle(const b2Vec2& centre, float radius, GridCoverage mode)
    {
        AssertMessage(m_WorldToLocalScale.x == m_WorldToLocalScale.y, "m_WorldToLocalScale.x == m_WorldToLocalScale.y",
                      "Setting a circle shape is only implemented if the grid squares are actually square.");
        // The rows below are OR-ed in, so the grid must start empty.
        Clear();
        const b2Vec2 c = WorldToLocal(centre);
        const float r = m_WorldToLocalScale.x * radius;
        for (int row = 0; row < Size; ++row)
        {
            const float below = std::fabs(float(row) - c.y);
            const float above = std::fabs(float(row + 1) - c.y);
            float d = 0.0f;
            switch (mode)
            {
            case GridCoverage::Touched:
                // Touched takes the nearest point of the row band (0 when the centre lies in it),
                // which gives the widest chord. FullyCovered takes the farthest edge and so the
                // narrowest chord.
                d = (c.y >= float(row) && c.y <= float(row + 1)) ? 0.0f : std::fmin(below, above);
                break;
            case GridCoverage::CentreInside:
                d = std::fabs(float(row) + 0.5f - c.y);
                break;
            case GridCoverage::FullyCovered:
                d = std::fmax(below, above);
                break;
            }
            // Half the chord at vertical distance d is sqrt(r² − d²). Rows beyond the radius, or
            // NaN input, are skipped.
            const float squared = r * r - d * d;
            if (!(squared >= 0.0f))
                continue;
            const float half = std::sqrt(squared);
            // In the self-test, row 0 under Touched has centre (7.2, −1.6), r about 12.59 and d =
            // 1.6. That makes half about 12.49, so cells −6 up to 20 clamp to all 16 columns.
            const CellRun columns = ToCells(c.x - half, c.x + half, mode);
            const CellRun thisRow{row, row + 1};
            const int rowBase = 8 * (row / 8);
            for (int blockColumn = 0; blockColumn < 2; ++blockColumn)
                m_Cells[BlockOf(8 * blockColumn, row)] |= ColumnMask(columns, 8 * blockColumn) & RowMask(thisRow, rowBase);
        }
    }

    bool OccupancyGrid::GetCell(int column, int row) const
    {
        if (column < 0 || column >= Size || row < 0 || row >= Size)
            return false;
        // Same layout as the masks: the cell is bit (row % 8) * 8 + column % 8 of its block.
        // Out-of-range cells read as empty.
        return (m_Cells[BlockOf(column, row)] >> ((row % 8) * 8 + column % 8)) & 1u;
    }

    int OccupancyGrid::Count() const
    {
        int count = 0;
        for (uint64_t block : m_Cells)
            count += __builtin_popcountll(block);
        return count;
    }

    bool OccupancyGrid::IsEmpty() const
    {
        return (m_Cells[0] | m_Cells[1] | m_Cells[2] | m_Cells[3]) == 0;
    }

    // True when each quadrant has at least one set cell, not when every cell is set.
    bool OccupancyGrid::AllBlocksOccupied() const
    {
        return m_Cells[0] != 0 && m_Cells[1] != 0 && m_Cells[2] != 0 && m_Cells[3] != 0;
    }

    void OccupancyGrid::And(const OccupancyGrid& a, const OccupancyGrid& b)
    {
        // Each block is read before it is written, so a or b may be this grid.
        for (int i = 0; i < 4; ++i)
            m_Cells[i] = a.m_Cells[i] & b.m_Cells[i];
    }

    void OccupancyGrid::Or(const OccupancyGrid& a, const OccupancyGrid& b)
    {
        for (int i = 0; i < 4; ++i)
            m_Cells[i] = a.m_Cells[i] | b.m_Cells[i];
    }

    void OccupancyGrid::Xor(const OccupancyGrid& a, const OccupancyGrid& b)
    {
        for (int i = 0; i < 4; ++i)
            m_Cells[i] = a.m_Cells[i] ^ b.m_Cells[i];
    }

    namespace
    {
        // Exercises every coverage mode once at start-up; the result is not kept.
        struct StartupSelfTest
        {
            StartupSelfTest()
            {
                OccupancyGrid grid(b2AABB{b2Vec2(0.0f, 0.0f), b2Vec2(100.0f, 100.0f)});
                const b2AABB box{b2Vec2(15.0f, 13.75f), b2Vec2(85.0f, 80.0f)};
                for (GridCoverage mode : {GridCoverage::CentreInside, GridCoverage::FullyCovered, GridCoverage::Touched})
                {
                    grid.SetBox(box, mode);
                    grid.SetCircle(b2Vec2(45.0f, -10.0f), 78.7f, mode);
                }
            }
        };
        // Its constructor runs during the static initialisation of this file.
        const StartupSelfTest RunAtStartup;
    }
}
