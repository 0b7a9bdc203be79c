#pragma once
#include <box2d/b2_collision.h>
#include <box2d/b2_math.h>
#include <cstdint>

namespace ZUtil
{
    // How a shape's extent along one axis becomes a run of cells.
    enum class GridCoverage
    {
        Touched,       // every cell the shape reaches
        CentreInside,  // cells whose centre lies inside the shape
        FullyCovered   // cells wholly inside the shape
    };

    // A 16 x 16 one-bit occupancy mask over a world rectangle, onto which
    // boxes and circles are rasterised and which combines with other grids
    // bit by bit. Cells are kept in four 8 x 8 blocks of 64 bits so that a box
    // is a handful of mask operations rather than 256 bit writes.
    class OccupancyGrid
    {
    public:
        static constexpr int Size = 16;

        explicit OccupancyGrid(const b2AABB& bounds);

        void SetBounds(const b2AABB& bounds);
        const b2AABB& GetBounds() const { return m_Bounds; }
        void Clear();

        // Cell coordinates: one unit per cell, (0, 0) at the bounds' lower corner.
        b2Vec2 WorldToLocal(const b2Vec2& world) const;
        b2AABB WorldToLocal(const b2AABB& world) const;

        // Each replaces the whole grid with the rasterised shape.
        void SetBox(const b2AABB& box, GridCoverage mode);
        // Only square cells are supported; other grids log an assertion and
        // use the horizontal scale.
        void SetCircle(const b2Vec2& centre, float radius, GridCoverage mode);

        bool GetCell(int column, int row) const;
        int Count() const;
        bool IsEmpty() const;
        bool Any() const { return !IsEmpty(); }
        bool AllBlocksOccupied() const;

        // This grid becomes the cell-wise combination of a and b (either may
        // be this grid); its bounds stay as they are.
        void And(const OccupancyGrid& a, const OccupancyGrid& b);
        void Or(const OccupancyGrid& a, const OccupancyGrid& b);
        void Xor(const OccupancyGrid& a, const OccupancyGrid& b);

    private:
        uint64_t m_Cells[4];
        b2AABB m_Bounds;
        b2Vec2 m_Origin;
        b2Vec2 m_Extent;
        b2Vec2 m_WorldToLocalScale;
    };
}
