#pragma once
// The letter-table sort: a selection sort of rows 1 to 26 of a table of text cells by the integer
// value of one column, exchanging whole rows (columns 0 to 3). Not stable, 325 comparisons.

#include "stats/TextGrid.h"

#include <functional>
#include <string>

// `descending` is read at every comparison (the table's direction flag).
// A comparison whose cell is not a 32-bit decimal integer calls onFailure with "a,b" (the two
// cell texts), counts as false, and the sort goes on.
void RacsRendez(TextGrid& table, int column, const std::function<bool()>& descending,
                const std::function<void(const std::string&)>& onFailure);
