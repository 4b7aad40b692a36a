#pragma once
// The key-recovery view's "Kulcshossz" page in UTF-8: its lead lines, the suggestion and why, the
// two charts' captions, legend names and bar tooltips, and the cells of the Kasiski table.

#include "analysis/KeyRecovery.h"

#include <string>
#include <vector>

// The page's lead lines: what a key length means, the coincidence chart, the Kasiski chart.
std::string lengthsLead();
std::string coincidenceLead();
std::string kasiskiLead();

// "Javasolt: 3. Nem mindig a legmagasabb sáv: …", with the Friedman estimate where there is one.
std::string suggestionText(const KeyLengthReport& report);

// A bar chart as the view labels it: the caption above, the legend's names for the bars and for the
// highlighted (chosen) bar, each bar's label under it and tooltip, and the reference lines' names
// (with their values in `lineValues`, in the same order).
struct BarChartText {
    std::string caption;
    std::string barsName;
    std::string highlightedName;
    std::vector<std::string> labels;
    std::vector<std::string> tips;
    std::vector<std::string> lineNames;
    std::vector<double> lineValues;
};

// Coincidence by key length 1..rows: one bar per length, the language's and random letters' lines.
// chosen: the length shown chosen.
BarChartText coincidenceChart(const KeyLengthReport& report, int chosen);
// Kasiski's factor counts by key length 2..rows (every distance is a multiple of 1); no lines.
BarChartText kasiskiChart(const KeyLengthReport& report, int chosen);
// The captions alone, for a view not yet filled.
std::string coincidenceCaption();
std::string kasiskiCaption();

// One row of the Kasiski table: the repeated letters, the places of the two occurrences (from 1, in
// characters), their distance, the key lengths up to maxLength that divide it.
struct KasiskiRowText {
    std::string sequence;
    std::string places;
    std::string distance;
    std::string factors;
};
KasiskiRowText kasiskiRow(const KasiskiRepeat& repeat, int maxLength);

// "A választott kulcshossz: 3. " before the suggestion, as printed.
std::string printedChosenLength(int length, const std::string& suggestion);
