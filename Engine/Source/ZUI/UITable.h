#pragma once
#include "ZUI/StandardUIElement.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace ZUI
{
    // A grid of cells (row 0 on top). A column is as wide as its widest
    // cell, a row as high as its highest; what the table has beyond its
    // desired size goes to the rows and columns in proportion to their
    // weights (all 0: the grid keeps its desired size; weights summing to 1
    // share all of it). Events, a cancelled pointer included, go to the
    // cells row by row, then to the table's own handling. Cells may be empty.
    class UITable : public StandardUIElement
    {
    public:
        // The counts are fixed for the table's life; 0 counts as 1.
        UITable(uint32_t rows, uint32_t columns);

        void Update(const ZUtil::TimeStep& step) override;
        void Render(ZRenderer::IRenderer* renderer) override;
        void GetDesiredSize(float& width, float& height) const override;
        void OnPointerDown(float x, float y, bool& handled) override;
        void OnPointerUp(float x, float y, bool& handled) override;
        void OnPointerCancel(float x, float y, bool& handled) override;
        void OnPointerMove(float x, float y, bool& handled) override;
        void OnScroll(float delta, bool& handled) override;

        // The slot of cell (row, column) to fill; throws std::out_of_range
        // outside the grid.
        std::shared_ptr<UIElement>& GetCell(uint32_t row, uint32_t column);
        uint32_t GetRowCount() const { return m_Rows; }
        uint32_t GetColumnCount() const { return m_Columns; }
        void SetSpacing(float spacing) { m_Spacing = spacing; }
        float GetSpacing() const { return m_Spacing; }
        // One weight a row (a column), 0 after construction.
        std::vector<float>& GetRowWeights() { return m_RowWeights; }
        std::vector<float>& GetColumnWeights() { return m_ColumnWeights; }

    private:
        // The desired size; leaves every column's width and row's height in
        // the scratch vectors.
        void Measure(float& width, float& height) const;
        float Weight(const std::vector<float>& weights, uint32_t index) const;

        uint32_t m_Rows;
        uint32_t m_Columns;
        std::vector<std::shared_ptr<UIElement>> m_Cells;
        float m_Spacing = 0.0f;
        std::vector<float> m_RowWeights;
        std::vector<float> m_ColumnWeights;
        // Kept between frames so that measuring allocates nothing.
        mutable std::vector<float> m_ColumnWidths;
        mutable std::vector<float> m_RowHeights;
    };
}
