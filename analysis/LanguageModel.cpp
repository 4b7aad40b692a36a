#include "analysis/LanguageModel.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numeric>

namespace {

// Witten-Bell interpolation: a context seen c times with t different followers gives its follower s
// (count(s) + t * lower(s)) / (c + t), so unseen followers keep a share in proportion to how many
// different ones the context has shown. Counts: the n-grams of one order; lower: the probabilities
// of the order below, indexed by (context without its first symbol) * base + follower.
struct Interpolated {
    std::vector<double> probability; // by (context * base + follower)
    std::vector<bool> seen;          // by context: whether the counts hold it; if not, its row is lower's
};

Interpolated interpolate(std::span<const NgramCount> counts, int order, uint32_t base,
                         const std::vector<double>& lower) {
    uint32_t contexts = 1;
    for (int i = 1; i < order; ++i) {
        contexts *= base;
    }
    const uint32_t shorterContexts = contexts / base;
    Interpolated result{std::vector<double>(static_cast<std::size_t>(contexts) * base), std::vector<bool>(contexts)};
    std::vector<double>& probability = result.probability;
    for (uint32_t context = 0; context < contexts; ++context) {
        const uint32_t shorter = context % shorterContexts;
        std::copy_n(lower.begin() + static_cast<std::ptrdiff_t>(shorter * base), base,
                    probability.begin() + static_cast<std::ptrdiff_t>(context * base));
    }
    // The table is sorted by code, so the n-grams of one context stand together.
    for (std::size_t i = 0; i < counts.size();) {
        const uint32_t context = counts[i].code / base;
        std::size_t end = i;
        double seen = 0;
        while (end < counts.size() && counts[end].code / base == context) {
            seen += counts[end].count;
            ++end;
        }
        const auto followers = static_cast<double>(end - i);
        result.seen[context] = true;
        double* row = probability.data() + static_cast<std::size_t>(context) * base;
        for (uint32_t s = 0; s < base; ++s) {
            row[s] *= followers / (seen + followers);
        }
        for (; i < end; ++i) {
            row[counts[i].code % base] += counts[i].count / (seen + followers);
        }
    }
    return result;
}

int16_t scaledLog(double probability) {
    const double scaled = std::round(std::log(probability) * LanguageModel::LogScale);
    return static_cast<int16_t>(std::max(scaled, double{std::numeric_limits<int16_t>::min()}));
}

} // namespace

const LanguageModel& LanguageModel::forRing(const Ring& ring) {
    if (&ring == &Ring::english()) {
        static const LanguageModel english(englishReference());
        return english;
    }
    static const LanguageModel hungarian(hungarianReference());
    return hungarian;
}

LanguageModel::LanguageModel(const ReferenceCounts& counts) : m_letters(counts.letters) {
    const auto total =
        static_cast<double>(std::accumulate(counts.letterCounts.begin(), counts.letterCounts.end(), uint64_t{0}));
    double pairs = 0;
    for (const uint64_t count : counts.letterCounts) {
        m_letterProbability.push_back(static_cast<double>(count) / total);
        pairs += static_cast<double>(count) * (static_cast<double>(count) - 1);
    }
    m_coincidence = pairs / (total * (total - 1));
    m_capitalShare = static_cast<double>(counts.capitals) / total;

    // Order 1: how often each symbol follows something, with one more of each so none is impossible.
    const auto base = static_cast<uint32_t>(m_letters + 1);
    std::vector<double> unigram(base, 1.0);
    for (const NgramCount& n : counts.bigrams) {
        unigram[n.code % base] += n.count;
    }
    const double unigramTotal = std::accumulate(unigram.begin(), unigram.end(), 0.0);
    for (double& p : unigram) {
        p /= unigramTotal;
    }
    const Interpolated bigram = interpolate(counts.bigrams, 2, base, unigram);
    const Interpolated trigram = interpolate(counts.trigrams, 3, base, bigram.probability);
    const Interpolated quadgram = interpolate(counts.quadgrams, 4, base, trigram.probability);

    // A window reads the table of the order its symbols after the leading padding make. A context
    // the counts never hold has the row of its shorter context, the window with its first symbol
    // padded, filled before it; so only the rows of seen contexts take logarithms. Windows that cannot
    // occur (padding after a symbol, the boundary inside) read inner padding as letter 0; no scoring
    // meets them.
    const auto window = static_cast<uint32_t>(windowBase());
    const auto pad = static_cast<uint32_t>(padding());
    const Interpolated* byPaddings[] = {&quadgram, &trigram, &bigram};
    m_window.resize(static_cast<std::size_t>(window) * window * window * window);
    const auto rowOf = [&](const uint32_t(&context)[3]) {
        return m_window.data() + ((context[0] * window + context[1]) * window + context[2]) * window;
    };
    for (int paddings = 3; paddings >= 0; --paddings) {
        for (uint32_t a = 0; a < window; ++a) {
            for (uint32_t b = 0; b < window; ++b) {
                for (uint32_t c = 0; c < window; ++c) {
                    const uint32_t context[3] = {a, b, c};
                    int leading = 0;
                    while (leading < 3 && context[leading] == pad) {
                        ++leading;
                    }
                    if (leading != paddings) {
                        continue;
                    }
                    int16_t* row = rowOf(context);
                    if (leading == 3) {
                        for (uint32_t s = 0; s < window; ++s) {
                            row[s] = scaledLog(unigram[s == pad ? 0 : s]);
                        }
                        continue;
                    }
                    uint32_t code = 0;
                    for (int i = leading; i < 3; ++i) {
                        code = code * base + (context[i] == pad ? 0 : context[i]);
                    }
                    const Interpolated& table = *byPaddings[leading];
                    if (!table.seen[code]) {
                        uint32_t shorter[3] = {a, b, c};
                        shorter[leading] = pad;
                        std::copy_n(rowOf(shorter), window, row);
                        continue;
                    }
                    for (uint32_t s = 0; s < window; ++s) {
                        row[s] = scaledLog(table.probability[code * base + (s == pad ? 0 : s)]);
                    }
                }
            }
        }
    }
}

double LanguageModel::wordLogProbability(std::span<const int> word) const {
    const auto pad = static_cast<uint32_t>(padding());
    std::vector<uint32_t> symbols{pad, pad, pad, static_cast<uint32_t>(boundary())};
    symbols.insert(symbols.end(), word.begin(), word.end());
    symbols.push_back(static_cast<uint32_t>(boundary()));
    const auto base = static_cast<uint32_t>(windowBase());
    int64_t sum = 0;
    for (std::size_t i = 4; i < symbols.size(); ++i) {
        sum += scaledLogProbability(((symbols[i - 3] * base + symbols[i - 2]) * base + symbols[i - 1]) * base +
                                    symbols[i]);
    }
    return static_cast<double>(sum) / LogScale;
}
