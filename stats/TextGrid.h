#pragma once
// A grid of text cells addressed by (column, row), both from 0: what the letter table is written
// into and sorted in, whether it is a window's string grid or a table in memory.

#include <string>

class TextGrid {
public:
    virtual ~TextGrid() = default;
    virtual std::string cell(int column, int row) const = 0;
    virtual void setCell(int column, int row, const std::string& text) = 0;
};
