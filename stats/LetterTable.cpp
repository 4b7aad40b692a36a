#include "stats/LetterTable.h"

#include <string>

void writeLetterTitles(TextGrid& grid) {
    const char* const titles[] = {"Jel", "NagyDb", "KisDb", "Nagy+KisDb"};
    for (int column = 0; column < 4; ++column)
        grid.setCell(column, 0, titles[column]);
}

void writeLetterRows(TextGrid& grid, const TBetuGyakorisag& counts) {
    int row = 1;
    for (const BetuSor& sor : BetuSorok(counts)) {
        grid.setCell(0, row, std::string(1, sor.jel));
        grid.setCell(1, row, std::to_string(sor.nagyDb));
        grid.setCell(2, row, std::to_string(sor.kisDb));
        grid.setCell(3, row, std::to_string(sor.osszDb));
        ++row;
    }
}
