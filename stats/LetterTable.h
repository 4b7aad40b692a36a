#pragma once
// The letter table of a text's counts, as the evaluation window's tables and the companion's
// `stats` show it: the titles "Jel", "NagyDb", "KisDb", "Nagy+KisDb" in row 0 and the 26 letter
// rows "A" to "Z" in rows 1 to 26 (letter, capital, small and combined count as decimal text).

#include "stats/BetuGyakorisag.h"
#include "stats/TextGrid.h"

void writeLetterTitles(TextGrid& grid);
void writeLetterRows(TextGrid& grid, const TBetuGyakorisag& counts);
