#pragma once
// The key-recovery view's "Oszlopok" page in UTF-8: the lead, the rows' titles, each column's
// labels and tooltips, the shift written as a place on the ring with its letter, and why a key
// letter is not the tallest fit bar or its case swap not the case vote's.

#include "analysis/ChoiceReasons.h"
#include "analysis/ColumnKey.h"
#include "analysis/Folding.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

std::string columnsLead();
// The titles over the rows' three columns: position and key letter, the charts, the choice.
std::array<std::string, 3> columnTitles();

// The shift of a choice as the guide counts it: the key letter's place on the whole ring, from one
// (the last letter shifting by the ring's size) or, with key shifts from zero, from zero.
int ringShift(const FoldedRing& ring, ColumnChoice choice);

// The fixed texts of column `number` (from 1).
struct ColumnLabels {
    std::string position;     // "3."
    std::string lettersName;  // the letters chart's accessible name
    std::string fitName;      // the fit chart's accessible name
    std::string shiftName;    // the shift box's accessible name
    std::string caseSwapName; // the case swap's accessible name
};
ColumnLabels columnLabels(int number);
std::string shiftTip();
std::string caseSwapCaption(); // "felcseréli"
std::string caseSwapTip();

// A shift box's text: the place on the ring and the key letter there, "20 (T)".
std::string shiftText(int place, char keyLetter);
// The key letter's accessible name: "3. kulcsbetű: T".
std::string keyLetterName(int number, char keyLetter);

// One tooltip per folded letter f of a column: its count there and the count the language expects
// with the column's shift (expectedCounts, ColumnKey.h).
std::vector<std::string> columnLetterTips(const FoldedRing& ring, std::span<const uint64_t> histogram,
                                          std::span<const double> expected);
// One tooltip per shift b of a column's fit chart: the key letter with the chosen case bit, its
// place on the ring, its chi-squared.
std::vector<std::string> keyLetterFitTips(const FoldedRing& ring, std::span<const double> chiSquared, int caseBit);

// Why the column's key letter is what it is, where it needs a word: it is not the tallest fit bar
// (and whether the whole key gains by it), or its case swap is not the case vote's. Empty where
// neither is so.
std::string columnReasonText(const FoldedRing& ring, ColumnChoice choice, const ColumnReason& reason);

// A column as printed: "3. oszlop: kulcsbetű „T”, eltolás 20 (T)", and the case swap where set.
// keyLetter and shift: UTF-8 as shown.
std::string printedColumnLine(int number, const std::string& keyLetter, const std::string& shift, bool caseSwapped);
