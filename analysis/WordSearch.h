#pragma once
// The key search that reads words: for each key length, the shifts b whose decoding of the sample
// the within-word n-gram model (LanguageModel) likes best, and the case bits the case model
// (CaseModel.h) likes best with them. Where a text is too short for letter counts to settle each
// column, the letters around a column's letters in their words still tell its shift.
//
// Per length: the best shifts under the bigram part of the model, exactly, by a Viterbi pass over
// the columns (neighbouring letters of a word stand in neighbouring columns, and the last column
// neighbours the first, so one pass per shift of the first column); then the full model climbs
// from the two best of those, column by column over all n shifts, until no change helps. The
// lengths that score best then climb again from many restarts, a few columns redrawn each time.

#include "analysis/CipherStatistics.h"
#include "analysis/ColumnKey.h"
#include "analysis/LanguageModel.h"

#include <span>
#include <vector>

struct WordKey {
    std::vector<ColumnChoice> choices; // one per key position
    double logProbability = 0;         // ln P of the sample's letters and word ends, decoded
    double caseLogProbability = 0;     // ln P of their cases (CaseModel.h)
};

// The longest key length the search tries, whatever the number of letters: a short text still
// gives away a long key when its words are read.
inline constexpr int WordSearchMaxLength = 20;

// The best key of one length. length >= 1; sample: not empty.
WordKey searchWordKey(const LanguageModel& model, std::span<const SampleLetter> sample, int length);
// The best key of each length first..last (index length - first); the `refined` lengths that score
// best, a key letter charged ln 2n, searched longer.
std::vector<WordKey> searchWordKeys(const LanguageModel& model, std::span<const SampleLetter> sample, int first,
                                    int last, int refined = 3);
