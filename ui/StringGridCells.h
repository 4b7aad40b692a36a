#pragma once
// The letter table's view of a window's string grid: the statistics write and sort a TextGrid,
// the toolkit's grid knows nothing of them.

#include "stats/TextGrid.h"
#include "ui/toolkit/StringGrid.h"

class StringGridCells final : public TextGrid {
public:
    explicit StringGridCells(TStringGrid& grid) : m_grid(grid) {}
    std::string cell(int column, int row) const override { return m_grid.cell(column, row); }
    void setCell(int column, int row, const std::string& text) override { m_grid.setCell(column, row, text); }

private:
    TStringGrid& m_grid;
};
