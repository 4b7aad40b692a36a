#include "analysis/SampleScorer.h"

#include <algorithm>

SampleScorer::SampleScorer(const LanguageModel& model, std::span<const SampleLetter> sample, int length)
    : m_model(model), m_n(model.letters()), m_columnLetters(static_cast<std::size_t>(length)),
      m_columnTerms(static_cast<std::size_t>(length)), m_neighbours(static_cast<std::size_t>(length)) {
    const auto boundary = static_cast<uint8_t>(model.boundary());
    const auto pad = static_cast<uint8_t>(model.padding());
    std::vector<int> columnOf; // -1 for paddings and boundaries
    const auto put = [&](uint8_t symbol, int column) {
        m_cipher.push_back(symbol);
        columnOf.push_back(column);
    };
    for (std::size_t i = 0; i < sample.size(); ++i) {
        if (sample[i].wordStart) {
            for (const uint8_t symbol : {pad, pad, pad, boundary}) {
                put(symbol, -1);
            }
        }
        put(sample[i].folded, static_cast<int>(sample[i].position % static_cast<uint64_t>(length)));
        if (i + 1 == sample.size() || sample[i + 1].wordStart) {
            put(boundary, -1);
        }
    }
    m_symbols = m_cipher;

    // A letter is in the windows of itself and of the next three symbols of its word, its closing
    // boundary included.
    std::vector<std::vector<bool>> near(static_cast<std::size_t>(length),
                                        std::vector<bool>(static_cast<std::size_t>(length)));
    for (std::size_t i = 0; i < m_cipher.size(); ++i) {
        if (m_cipher[i] == boundary && columnOf[i - 1] >= 0) {
            m_allTerms.push_back(static_cast<uint32_t>(i));
        }
        if (columnOf[i] < 0) {
            continue;
        }
        const auto column = static_cast<std::size_t>(columnOf[i]);
        m_allTerms.push_back(static_cast<uint32_t>(i));
        m_columnLetters[column].push_back(static_cast<uint32_t>(i));
        auto& terms = m_columnTerms[column];
        for (std::size_t t = i; t < i + 4; ++t) {
            if (terms.empty() || terms.back() < t) {
                terms.push_back(static_cast<uint32_t>(t));
            }
            if (m_cipher[t] == boundary) {
                break;
            }
            if (t > i && columnOf[t] >= 0 && static_cast<std::size_t>(columnOf[t]) != column) {
                near[column][static_cast<std::size_t>(columnOf[t])] = true;
                near[static_cast<std::size_t>(columnOf[t])][column] = true;
            }
        }
    }
    for (std::size_t a = 0; a < near.size(); ++a) {
        for (std::size_t b = 0; b < near.size(); ++b) {
            if (near[a][b]) {
                m_neighbours[a].push_back(static_cast<int>(b));
            }
        }
    }
}

void SampleScorer::decodeColumn(std::size_t column, int shift) {
    for (const uint32_t i : m_columnLetters[column]) {
        const int plain = m_cipher[i] - shift;
        m_symbols[i] = static_cast<uint8_t>(plain < 0 ? plain + m_n : plain);
    }
}

void SampleScorer::decode(std::span<const int> shifts) {
    for (std::size_t column = 0; column < m_columnLetters.size(); ++column) {
        decodeColumn(column, shifts[column]);
    }
}

int64_t SampleScorer::sumOf(const std::vector<uint32_t>& terms) const {
    const auto base = static_cast<uint32_t>(m_model.windowBase());
    const uint8_t* s = m_symbols.data();
    int64_t sum = 0;
    for (const uint32_t t : terms) {
        sum += m_model.scaledLogProbability(((s[t - 3] * base + s[t - 2]) * base + s[t - 1]) * base + s[t]);
    }
    return sum;
}

double SampleScorer::score(std::span<const int> shifts) {
    decode(shifts);
    return unscaled(sumOf(m_allTerms));
}

std::vector<double> SampleScorer::columnScores(int column, std::span<const int> shifts) {
    decode(shifts);
    const auto c = static_cast<std::size_t>(column);
    const int64_t others = sumOf(m_allTerms) - sumOf(m_columnTerms[c]);
    std::vector<double> scores(static_cast<std::size_t>(m_n));
    for (int shift = 0; shift < m_n; ++shift) {
        decodeColumn(c, shift);
        scores[static_cast<std::size_t>(shift)] = unscaled(others + sumOf(m_columnTerms[c]));
    }
    decodeColumn(c, shifts[c]);
    return scores;
}

double SampleScorer::climb(std::vector<int>& shifts) {
    return climbFrom(shifts, std::vector<bool>(m_columnTerms.size(), true));
}

double SampleScorer::climb(std::vector<int>& shifts, std::span<const int> moved) {
    std::vector<bool> pending(m_columnTerms.size(), false);
    for (const int column : moved) {
        pending[static_cast<std::size_t>(column)] = true;
        for (const int other : m_neighbours[static_cast<std::size_t>(column)]) {
            pending[static_cast<std::size_t>(other)] = true;
        }
    }
    return climbFrom(shifts, std::move(pending));
}

double SampleScorer::climbFrom(std::vector<int>& shifts, std::vector<bool> pending) {
    decode(shifts);
    for (bool any = true; any;) {
        any = false;
        for (std::size_t column = 0; column < m_columnTerms.size(); ++column) {
            if (!pending[column]) {
                continue;
            }
            pending[column] = false;
            const std::vector<uint32_t>& terms = m_columnTerms[column];
            int best = shifts[column];
            int64_t bestSum = sumOf(terms);
            for (int shift = 0; shift < m_n && !terms.empty(); ++shift) {
                if (shift == shifts[column]) {
                    continue;
                }
                decodeColumn(column, shift);
                const int64_t sum = sumOf(terms);
                if (sum > bestSum) {
                    best = shift;
                    bestSum = sum;
                }
            }
            decodeColumn(column, best);
            if (best != shifts[column]) {
                shifts[column] = best;
                for (const int other : m_neighbours[column]) {
                    pending[static_cast<std::size_t>(other)] = true;
                    any = true;
                }
            }
        }
    }
    return unscaled(sumOf(m_allTerms));
}
