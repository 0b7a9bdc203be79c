/*
 * Lays cells out on a fixed grid. Measure records each column's widest cell and each row's highest
 * cell in mutable scratch vectors, then sums them with spacing and padding. Update measures first,
 * spreads the difference between the content box and the desired size over the weighted rows and
 * columns, and places the rows from the bottom up. Rendering and every pointer event, cancel
 * included, visit the cells in row-major order before the table's own handling.
 */
#include "ZUI/UITable.h"

#include "ZUI/ChildDelivery.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace ZUI
{
    // Zero counts are raised to 1 before any vector is sized, so every row and column index below
    // m_Rows and m_Columns is valid in all of them.
    UITable::UITable(uint32_t rows, uint32_t columns)
        : m_Rows(std::max<uint32_t>(rows, 1)), m_Columns(std::max<uint32_t>(columns, 1)),
          m_Cells(static_cast<std::size_t>(m_Rows) * m_Columns), m_RowWeights(m_Rows, 0.0f),
          m_ColumnWeights(m_Columns, 0.0f), m_ColumnWidths(m_Columns, 0.0f), m_RowHeights(m_Rows, 0.0f)
    {
    }

    std::shared_ptr<UIElement>& UITable::GetCell(uint32_t row, uint32_t column)
    {
        if (row >= m_Rows || column >= m_Columns)
            throw std::out_of_range("UITable cell (" + std::to_string(row) + ", " + std::to_string(column) +
                                    ") is outside the grid");
        // Row-major: with 3 columns, cell (1, 2) sits at index 5.
        return m_Cells[static_cast<std::size_t>(row) * m_Columns + column];
    }

    float UITable::Weight(const std::vector<float>& weights, uint32_t index) const
    {
        // The weight vectors are handed out by reference: a caller may have
        // shortened one.
        return index < weights.size() ? weights[index] : 0.0f;
    }

    void UITable::Measure(float& width, float& height) const
    {
        // The scratch vectors are cleared each call, because the maxima below only grow.
        std::fill(m_ColumnWidths.begin(), m_ColumnWidths.end(), 0.0f);
        std::fill(m_RowHeights.begin(), m_RowHeights.end(), 0.0f);
        for (uint32_t r = 0; r < m_Rows; ++r)
            for (uint32_t c = 0; c < m_Columns; ++c)
            {
                const std::shared_ptr<UIElement>& cell = m_Cells[static_cast<std::size_t>(r) * m_Columns + c];
                // An empty cell adds nothing, so a column with no cells has width 0 but still
                // takes its spacing.
                if (!cell)
                    continue;
                float w = 0.0f, h = 0.0f;
                cell->GetDesiredSize(w, h);
                m_ColumnWidths[c] = std::max(m_ColumnWidths[c], w);
                m_RowHeights[r] = std::max(m_RowHeights[r], h);
            }
        const float p2 = 2.0f * GetPadding();
        // Example: 2 columns measured 30 and 50, spacing 4, padding 2 give 1 * 4 + 4 + 80 = 88.
        width = static_cast<float>(m_Columns - 1) * m_Spacing + p2;
        for (float w : m_ColumnWidths)
            width += w;
        height = static_cast<float>(m_Rows - 1) * m_Spacing + p2;
        for (float h : m_RowHeights)
            height += h;
    }

    void UITable::GetDesiredSize(float& width, float& height) const { Measure(width, height); }

    void UITable::Update(const ZUtil::TimeStep& step)
    {
        float desiredWidth = 0.0f, desiredHeight = 0.0f;
        // Measuring also refills the column widths and row heights read below. Without it they
        // would hold values from an earlier call.
        Measure(desiredWidth, desiredHeight);
        const ContentRect content = ComputeContentRect(desiredWidth, desiredHeight, 0.0f, 0.0f);
        const float p2 = 2.0f * GetPadding();
        // The content width has the padding already removed, so adding p2 back makes extra equal
        // to the padded content size less the desired size. In Fill mode that is the granted width
        // less the desired width. Example: granted 120, desired 88 gives 32, and column weights
        // 0.25 and 0.75 widen 30 and 50 to 38 and 74. When the table is granted less than it
        // desires, the extra is negative and weighted tracks shrink.
        const float extraWidth = p2 + content.width - desiredWidth;
        const float extraHeight = p2 + content.height - desiredHeight;
        // Bottom up from the last row, so row 0 ends on top.
        float y = content.y;
        // Counts down from m_Rows - 1 to 0 without wrapping the unsigned index. With y up, the
        // first row placed, the last one, sits lowest.
        for (uint32_t r = m_Rows; r-- > 0;)
        {
            const float rowHeight = m_RowHeights[r] + extraHeight * Weight(m_RowWeights, r);
            float x = content.x;
            for (uint32_t c = 0; c < m_Columns; ++c)
            {
                const float columnWidth = m_ColumnWidths[c] + extraWidth * Weight(m_ColumnWeights, c);
                // Held while it updates, as for events.
                const std::shared_ptr<UIElement> cell = m_Cells[static_cast<std::size_t>(r) * m_Columns + c];
                if (cell)
                {
                    cell->SetX(x);
                    cell->SetY(y);
                    cell->SetWidth(columnWidth);
                    cell->SetHeight(rowHeight);
                    cell->Update(step);
                }
                // The position advances for empty cells too, so the columns line up across all
                // rows.
                x += columnWidth + m_Spacing;
            }
            y += rowHeight + m_Spacing;
        }
    }

    void UITable::Render(ZRenderer::IRenderer* renderer)
    {
        // Cells are drawn in row-major order, so a later cell draws over an earlier one where they
        // overlap.
        ForEachChildFirstToLast(m_Cells, [&](UIElement& cell) { cell.Render(renderer); });
    }

    void UITable::OnPointerDown(float x, float y, bool& handled)
    {
        // Row-major delivery: the first cell that claims a press stops the cells after it and the
        // table itself.
        ForEachChildFirstToLast(m_Cells, [&](UIElement& cell) { cell.OnPointerDown(x, y, handled); });
        StandardUIElement::OnPointerDown(x, y, handled);
    }

    void UITable::OnPointerUp(float x, float y, bool& handled)
    {
        ForEachChildFirstToLast(m_Cells, [&](UIElement& cell) { cell.OnPointerUp(x, y, handled); });
        StandardUIElement::OnPointerUp(x, y, handled);
    }

    void UITable::OnPointerCancel(float x, float y, bool& handled)
    {
        ForEachChildFirstToLast(m_Cells, [&](UIElement& cell) { cell.OnPointerCancel(x, y, handled); });
        // Unlike the stack, the table passes a cancel to its cells, so a pressed cell clears its
        // press without a click.
        StandardUIElement::OnPointerCancel(x, y, handled);
    }

    void UITable::OnPointerMove(float x, float y, bool& handled)
    {
        ForEachChildFirstToLast(m_Cells, [&](UIElement& cell) { cell.OnPointerMove(x, y, handled); });
        StandardUIElement::OnPointerMove(x, y, handled);
    }

    void UITable::OnScroll(float delta, bool& handled)
    {
        ForEachChildFirstToLast(m_Cells, [&](UIElement& cell) { cell.OnScroll(delta, handled); });
        // The base handler does nothing, so only cells react to scrolling.
        StandardUIElement::OnScroll(delta, handled);
    }
}
