#include "analysis/WordSearch.h"

#include "analysis/CaseModel.h"
#include "analysis/SampleScorer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numeric>
#include <random>

namespace {

// Restarts of a refined length: each redraws one to three columns of the best key so far and
// climbs again. Enough for keys of up to 20 letters in texts of a sentence or two (measured with
// analysis_accuracy); each costs one climb, a fraction of a millisecond there.
constexpr int RefineRestarts = 60;

// The bigram part of the model, ln P(symbol | the symbol before) scaled, by before * (n + 1) + symbol.
std::vector<int> bigramLogs(const LanguageModel& model) {
    const int n = model.letters();
    const auto base = static_cast<uint32_t>(model.windowBase());
    const auto pad = static_cast<uint32_t>(model.padding());
    std::vector<int> logs;
    for (int before = 0; before <= n; ++before) {
        for (int symbol = 0; symbol <= n; ++symbol) {
            logs.push_back(model.scaledLogProbability(
                ((pad * base + pad) * base + static_cast<uint32_t>(before)) * base + static_cast<uint32_t>(symbol)));
        }
    }
    return logs;
}

// The shifts of the `count` best keys under the bigram part of the model, best first.
std::vector<std::vector<int>> viterbiStarts(const LanguageModel& model, std::span<const SampleLetter> sample,
                                            int length, std::size_t count) {
    const int n = model.letters();
    const auto L = static_cast<std::size_t>(length);
    const auto N = static_cast<std::size_t>(n);
    const std::vector<int> bigram = bigramLogs(model);
    const auto logOf = [&](int before, int symbol) {
        return bigram[static_cast<std::size_t>(before) * (N + 1) + static_cast<std::size_t>(symbol)];
    };
    const auto plain = [n](int cipher, std::size_t shift) {
        const int p = cipher - static_cast<int>(shift);
        return p < 0 ? p + n : p;
    };
    // unary[j][a]: the word openings and ends in column j decoded with a; pair[j][a][b]: the letter
    // pairs of a word from column j (shift a) to column j + 1 (shift b).
    std::vector<int64_t> unary(L * N, 0);
    std::vector<int64_t> pair(L * N * N, 0);
    for (std::size_t i = 0; i < sample.size(); ++i) {
        const std::size_t column = sample[i].position % L;
        const int cipher = sample[i].folded;
        const bool ends = i + 1 == sample.size() || sample[i + 1].wordStart;
        for (std::size_t a = 0; a < N; ++a) {
            const int p = plain(cipher, a);
            unary[column * N + a] += (sample[i].wordStart ? logOf(n, p) : 0) + (ends ? logOf(p, n) : 0);
            if (!ends) {
                int64_t* row = pair.data() + (column * N + a) * N;
                for (std::size_t b = 0; b < N; ++b) {
                    row[b] += logOf(p, plain(sample[i + 1].folded, b));
                }
            }
        }
    }

    std::vector<std::pair<int64_t, std::vector<int>>> keys;
    if (L == 1) {
        for (std::size_t a = 0; a < N; ++a) {
            keys.push_back({unary[a] + pair[a * N + a], {static_cast<int>(a)}});
        }
    } else {
        std::vector<int64_t> best(N);
        std::vector<int64_t> next(N);
        std::vector<uint8_t> from(L * N);
        for (std::size_t first = 0; first < N; ++first) {
            for (std::size_t b = 0; b < N; ++b) {
                best[b] = unary[first] + pair[first * N + b] + unary[N + b];
            }
            for (std::size_t j = 2; j < L; ++j) {
                const int64_t* pairs = pair.data() + (j - 1) * N * N;
                for (std::size_t b = 0; b < N; ++b) {
                    int64_t top = std::numeric_limits<int64_t>::min();
                    for (std::size_t a = 0; a < N; ++a) {
                        const int64_t value = best[a] + pairs[a * N + b];
                        if (value > top) {
                            top = value;
                            from[j * N + b] = static_cast<uint8_t>(a);
                        }
                    }
                    next[b] = top + unary[j * N + b];
                }
                std::swap(best, next);
            }
            const int64_t* closing = pair.data() + (L - 1) * N * N;
            std::size_t last = 0;
            int64_t total = std::numeric_limits<int64_t>::min();
            for (std::size_t b = 0; b < N; ++b) {
                const int64_t value = best[b] + closing[b * N + first];
                if (value > total) {
                    total = value;
                    last = b;
                }
            }
            std::vector<int> shifts(L);
            shifts[0] = static_cast<int>(first);
            shifts[L - 1] = static_cast<int>(last);
            for (std::size_t j = L - 1; j >= 2; --j) {
                shifts[j - 1] = from[j * N + static_cast<std::size_t>(shifts[j])];
            }
            keys.emplace_back(total, std::move(shifts));
        }
    }
    std::stable_sort(keys.begin(), keys.end(), [](const auto& x, const auto& y) { return x.first > y.first; });
    std::vector<std::vector<int>> starts;
    for (auto& key : keys) {
        if (starts.size() == count) {
            break;
        }
        if (std::find(starts.begin(), starts.end(), key.second) == starts.end()) {
            starts.push_back(std::move(key.second));
        }
    }
    return starts;
}

WordKey wordKeyOf(std::span<const SampleLetter> sample, const std::vector<int>& shifts, double logProbability) {
    WordKey key;
    const std::vector<int> bits = likeliestCaseBits(sample, shifts);
    for (std::size_t j = 0; j < shifts.size(); ++j) {
        key.choices.push_back({shifts[j], bits[j]});
    }
    key.logProbability = logProbability;
    key.caseLogProbability = caseLogProbability(sample, key.choices);
    return key;
}

std::vector<int> shiftsOf(const WordKey& key) {
    std::vector<int> shifts;
    shifts.reserve(key.choices.size());
    for (const ColumnChoice& choice : key.choices) {
        shifts.push_back(choice.shift);
    }
    return shifts;
}

// Iterated climbing from the key: redraw a few columns, climb, keep what scores better.
void refine(const LanguageModel& model, std::span<const SampleLetter> sample, WordKey& key, std::mt19937& random) {
    const auto length = static_cast<int>(key.choices.size());
    SampleScorer scorer(model, sample, length);
    std::vector<int> best = shiftsOf(key);
    double bestScore = key.logProbability;
    std::uniform_int_distribution<int> column(0, length - 1);
    std::uniform_int_distribution<int> shift(0, model.letters() - 1);
    std::uniform_int_distribution<int> columns(1, std::min(3, length));
    for (int restart = 0; restart < RefineRestarts; ++restart) {
        std::vector<int> shifts = best;
        std::vector<int> moved;
        for (int redrawn = columns(random); redrawn > 0; --redrawn) {
            moved.push_back(column(random));
            shifts[static_cast<std::size_t>(moved.back())] = shift(random);
        }
        const double score = scorer.climb(shifts, moved);
        if (score > bestScore) {
            best = std::move(shifts);
            bestScore = score;
        }
    }
    key = wordKeyOf(sample, best, bestScore);
}

double chargedScore(const LanguageModel& model, const WordKey& key) {
    return key.logProbability + key.caseLogProbability -
           std::log(2.0 * model.letters()) * static_cast<double>(key.choices.size());
}

} // namespace

WordKey searchWordKey(const LanguageModel& model, std::span<const SampleLetter> sample, int length) {
    SampleScorer scorer(model, sample, length);
    WordKey best;
    best.logProbability = -std::numeric_limits<double>::infinity();
    for (std::vector<int>& shifts : viterbiStarts(model, sample, length, 2)) {
        const double score = scorer.climb(shifts);
        if (score > best.logProbability) {
            best = wordKeyOf(sample, shifts, score);
        }
    }
    return best;
}

std::vector<WordKey> searchWordKeys(const LanguageModel& model, std::span<const SampleLetter> sample, int first,
                                    int last, int refined) {
    std::vector<WordKey> keys;
    for (int length = first; length <= last; ++length) {
        keys.push_back(searchWordKey(model, sample, length));
    }
    std::vector<std::size_t> order(keys.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t x, std::size_t y) {
        return chargedScore(model, keys[x]) > chargedScore(model, keys[y]);
    });
    std::mt19937 random(1);
    for (std::size_t i = 0; i < order.size() && i < static_cast<std::size_t>(refined); ++i) {
        refine(model, sample, keys[order[i]], random);
    }
    return keys;
}
