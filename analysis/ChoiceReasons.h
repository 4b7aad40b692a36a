#pragma once
// Why the key recovery's choices are what they are, as data for a window to put into words: for
// each column, its best fit by chi-squared (the tallest fit bar), the score of the whole key with
// the column there instead, and the case vote of the shift taken; for the text, whether it reads as
// the language already, without decoding.

#include "analysis/ColumnKey.h"
#include "analysis/KeyRecovery.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

struct ColumnReason {
    int bestFitShift = 0;                // the shift of least chi-squared
    double score = 0;                    // scoreKey of the key as chosen
    double bestFitScore = 0;             // scoreKey of the key with this column on bestFitShift, its case by vote
    std::array<uint64_t, 2> caseVotes{}; // the case vote of the shift taken (ColumnKey.h)
};

// One per column of `choices` (the key length is their number). The scores are filled only for a
// column whose shift is not its best fit, where they tell whether the whole key gains by it.
std::vector<ColumnReason> columnReasons(const CipherStatistics& stats, std::span<const ColumnChoice> choices);

struct PlainTextCheck {
    std::string zeroKey;     // the one-letter key that shifts nothing
    double asItStands = 0;   // scoreKey of zeroKey: the text read as it stands
    double bestKey = 0;      // the best candidate key's score
    bool looksPlain = false; // the text as it stands fits the language as well as the best decoding
};

// Whether the analysed text looks unencrypted: read as it stands it scores within the margin by
// which a longer key length must win (KeyRecovery.cpp) of the best candidate key.
PlainTextCheck checkPlainText(const CipherStatistics& stats, const Recovery& recovery);
