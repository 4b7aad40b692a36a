#pragma once
// The n-gram score of the sample decoded with the shifts b of one key length (one per column), and
// the search for the shifts that score best. Only b matters here: the model is folded, so the case
// bits a leave the score unchanged. Scores are sums of ln P over the decoded letters and word ends.

#include "analysis/CipherStatistics.h"
#include "analysis/LanguageModel.h"

#include <cstdint>
#include <span>
#include <vector>

class SampleScorer {
public:
    SampleScorer(const LanguageModel& model, std::span<const SampleLetter> sample, int length);

    double score(std::span<const int> shifts);
    // Coordinate ascent: a column takes the shift that scores best with the others held, and is
    // tried again only after a column sharing an n-gram with it has moved. Returns the final score.
    double climb(std::vector<int>& shifts);
    // The same after only the `moved` columns changed from shifts the climb had settled: only they
    // and the columns sharing an n-gram with them are tried first.
    double climb(std::vector<int>& shifts, std::span<const int> moved);
    // The score for each of the n shifts of `column`, the other columns as in `shifts`.
    std::vector<double> columnScores(int column, std::span<const int> shifts);

private:
    double climbFrom(std::vector<int>& shifts, std::vector<bool> pending);
    void decode(std::span<const int> shifts);
    void decodeColumn(std::size_t column, int shift);
    int64_t sumOf(const std::vector<uint32_t>& terms) const;
    static double unscaled(int64_t sum) { return static_cast<double>(sum) / LanguageModel::LogScale; }

    const LanguageModel& m_model;
    int m_n;
    // The sample as symbols, each word as three paddings, a boundary, its letters and a boundary, so
    // that every letter and closing boundary is scored by the window of four symbols ending at it.
    std::vector<uint8_t> m_cipher;                      // folded cipher letters, boundaries, paddings
    std::vector<uint8_t> m_symbols;                     // the same decoded with the current shifts
    std::vector<uint32_t> m_allTerms;                   // the symbols scored
    std::vector<std::vector<uint32_t>> m_columnLetters; // symbol indexes of each column's letters
    std::vector<std::vector<uint32_t>> m_columnTerms;   // the windows that each column's letters are in
    std::vector<std::vector<int>> m_neighbours;         // the other columns sharing a window with each
};
