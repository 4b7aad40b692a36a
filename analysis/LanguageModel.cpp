#include "analysis/LanguageModel.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numeric>

namespace {

// Calls f(context, entries) for each context of a table sorted by code: its n-grams stand together.
template <typename F> void forEachContext(std::span<const NgramCount> counts, uint32_t base, F&& f) {
    for (std::size_t i = 0; i < counts.size();) {
        const uint32_t context = counts[i].code / base;
        std::size_t end = i;
        while (end < counts.size() && counts[end].code / base == context) {
            ++end;
        }
        f(context, counts.subspan(i, end - i));
        i = end;
    }
}

// Witten-Bell interpolation: a context seen c times with t different followers gives its follower s
// (count(s) + t * lower(s)) / (c + t), so unseen followers keep a share in proportion to how many
// different ones the context has shown. `row` holds lower(s) on entry.
void interpolateRow(std::span<const NgramCount> entries, uint32_t base, double* row) {
    double seen = 0;
    for (const NgramCount& n : entries) {
        seen += n.count;
    }
    const auto followers = static_cast<double>(entries.size());
    for (uint32_t s = 0; s < base; ++s) {
        row[s] *= followers / (seen + followers);
    }
    for (const NgramCount& n : entries) {
        row[n.code % base] += n.count / (seen + followers);
    }
}

// The probabilities of an order for every context, indexed by context * base + follower; `lower`
// holds the order below, whose row a context takes when the counts never show it.
std::vector<double> interpolate(std::span<const NgramCount> counts, int order, uint32_t base,
                                const std::vector<double>& lower) {
    uint32_t contexts = 1;
    for (int i = 1; i < order; ++i) {
        contexts *= base;
    }
    const uint32_t shorterContexts = contexts / base;
    std::vector<double> probability(static_cast<std::size_t>(contexts) * base);
    for (uint32_t context = 0; context < contexts; ++context) {
        std::copy_n(lower.begin() + static_cast<std::ptrdiff_t>(context % shorterContexts) * base, base,
                    probability.begin() + static_cast<std::ptrdiff_t>(context) * base);
    }
    forEachContext(counts, base, [&](uint32_t context, std::span<const NgramCount> entries) {
        interpolateRow(entries, base, probability.data() + static_cast<std::size_t>(context) * base);
    });
    return probability;
}

int16_t scaledLog(double probability) {
    const double scaled = std::round(std::log(probability) * LanguageModel::LogScale);
    return static_cast<int16_t>(std::max(scaled, double{std::numeric_limits<int16_t>::min()}));
}

} // namespace

double coincidenceIndex(std::span<const uint64_t> counts) {
    double total = 0;
    double pairs = 0;
    for (const uint64_t count : counts) {
        const auto c = static_cast<double>(count);
        total += c;
        pairs += c * (c - 1);
    }
    return total < 2 ? 0.0 : pairs / (total * (total - 1));
}

Language languageOf(const Ring& ring) {
    return ring.lettersPerCase() == englishReference().letters ? Language::English : Language::Hungarian;
}

const LanguageModel& LanguageModel::of(Language language) {
    if (language == Language::English) {
        static const LanguageModel english(englishReference());
        return english;
    }
    static const LanguageModel hungarian(hungarianReference());
    return hungarian;
}

LanguageModel::LanguageModel(const ReferenceCounts& counts) : m_letters(counts.letters) {
    const auto total =
        static_cast<double>(std::accumulate(counts.letterCounts.begin(), counts.letterCounts.end(), uint64_t{0}));
    for (const uint64_t count : counts.letterCounts) {
        m_letterProbability.push_back(static_cast<double>(count) / total);
    }
    m_coincidence = ::coincidenceIndex(counts.letterCounts);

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
    const std::vector<double> bigram = interpolate(counts.bigrams, 2, base, unigram);
    const std::vector<double> trigram = interpolate(counts.trigrams, 3, base, bigram);

    // The window (a, b, c, s) holds ln P(s | the context's symbols after its leading padding). Rows
    // with three, two and one leading paddings read the unigram, bigram and trigram tables; a row
    // without padding takes the row of its context less its first symbol, and only the contexts the
    // quadgram counts show are interpolated afresh. Windows that cannot occur (padding after a
    // symbol, the boundary inside) read inner padding as letter 0; no scoring meets them.
    const auto window = static_cast<uint32_t>(windowBase());
    const auto pad = static_cast<uint32_t>(padding());
    const auto digit = [pad](uint32_t symbol) { return symbol == pad ? 0 : symbol; };
    m_window.resize(static_cast<std::size_t>(window) * window * window * window);
    const auto row = [&](uint32_t a, uint32_t b, uint32_t c) {
        return m_window.data() + ((a * window + b) * window + c) * window;
    };
    const auto fill = [&](int16_t* out, const double* probability) {
        for (uint32_t s = 0; s < window; ++s) {
            out[s] = scaledLog(probability[digit(s)]);
        }
    };
    fill(row(pad, pad, pad), unigram.data());
    for (uint32_t c = 0; c < base; ++c) {
        fill(row(pad, pad, c), bigram.data() + c * base);
    }
    for (uint32_t b = 0; b < base; ++b) {
        for (uint32_t c = 0; c < window; ++c) {
            fill(row(pad, b, c), trigram.data() + (b * base + digit(c)) * base);
        }
    }
    for (uint32_t a = 0; a < base; ++a) {
        for (uint32_t b = 0; b < window; ++b) {
            for (uint32_t c = 0; c < window; ++c) {
                std::copy_n(row(pad, b == pad ? 0 : b, c), window, row(a, b, c));
            }
        }
    }
    std::vector<double> probability(base);
    forEachContext(counts.quadgrams, base, [&](uint32_t context, std::span<const NgramCount> entries) {
        const uint32_t a = context / (base * base);
        const uint32_t b = context / base % base;
        const uint32_t c = context % base;
        std::copy_n(trigram.data() + (b * base + c) * base, base, probability.data());
        interpolateRow(entries, base, probability.data());
        fill(row(a, b, c), probability.data());
    });
}
