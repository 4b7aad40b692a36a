// The language model built from the reference counts: proper distributions, the reference lines the
// window draws, and prose scoring above the same prose shifted.
#include "analysis/LanguageModel.h"
#include "analysis/SampleScorer.h"
#include "core/Vigenere.h"
#include "tests/analysis/ProseFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <numeric>
#include <string>
#include <vector>

namespace {

struct LanguageCase {
    const char* name;
    const Ring& (*ring)();
    double minCoincidence;
    double maxCoincidence;
};

// Hungarian prose measures a folded index of coincidence of about 0.052-0.054; English help text
// about 0.065-0.070 (random letters: 1/35 and 1/26).
const LanguageCase kLanguages[] = {
    {"Hungarian", Ring::hungarian, 0.052, 0.054},
    {"English", Ring::english, 0.065, 0.070},
};

void PrintTo(const LanguageCase& c, std::ostream* out) {
    *out << c.name;
}

class LanguageModelTest : public ::testing::TestWithParam<LanguageCase> {
protected:
    const Ring& ring() const { return GetParam().ring(); }
    const LanguageModel& model() const { return LanguageModel::forRing(ring()); }
};

TEST_P(LanguageModelTest, LettersAndCoincidenceAreTheLanguages) {
    EXPECT_EQ(model().letters(), ring().lettersPerCase());
    double sum = 0;
    for (int f = 0; f < model().letters(); ++f) {
        EXPECT_GT(model().letterProbability(f), 0);
        sum += model().letterProbability(f);
    }
    EXPECT_NEAR(sum, 1.0, 1e-9);
    EXPECT_GE(model().coincidenceIndex(), GetParam().minCoincidence);
    EXPECT_LE(model().coincidenceIndex(), GetParam().maxCoincidence);
}

TEST_P(LanguageModelTest, EveryContextThatCanOccurGivesItsFollowersProbabilitiesSummingToOne) {
    const auto base = static_cast<uint32_t>(model().windowBase());
    const auto pad = static_cast<uint32_t>(model().padding());
    const auto boundary = static_cast<uint32_t>(model().boundary());
    const auto n = static_cast<uint32_t>(model().letters());
    // The contexts a word meets: after its opening boundary, then one, two, three letters in.
    std::vector<std::array<uint32_t, 3>> contexts{{pad, pad, boundary}};
    for (uint32_t x = 0; x < n; ++x) {
        contexts.push_back({pad, boundary, x});
        for (uint32_t y = 0; y < n; ++y) {
            contexts.push_back({boundary, x, y});
            for (uint32_t z = 0; z < n; ++z) {
                contexts.push_back({x, y, z});
            }
        }
    }
    for (const auto& [a, b, c] : contexts) {
        double sum = 0;
        for (uint32_t s = 0; s <= n; ++s) {
            const uint32_t code = ((a * base + b) * base + c) * base + s;
            sum += std::exp(model().scaledLogProbability(code) / LanguageModel::LogScale);
        }
        // Held in steps of 1/512 of ln: each probability within 0.1 %.
        ASSERT_NEAR(sum, 1.0, 0.002) << "context " << a << " " << b << " " << c;
    }
}

TEST_P(LanguageModelTest, FrequentContextsFollowTheirCountsInEveryWindowForm) {
    // A context seen thousands of times keeps nearly all its weight on what followed it, so the
    // model's probabilities there are the counted shares: this checks that each window reads its own
    // order and context, with the padding in front of short contexts.
    const ReferenceCounts& counts = &ring() == &Ring::english() ? englishReference() : hungarianReference();
    const auto n = static_cast<uint32_t>(model().letters());
    const auto base = n + 1;
    const auto window = static_cast<uint32_t>(model().windowBase());
    const auto pad = static_cast<uint32_t>(model().padding());
    const struct {
        int order;
        std::span<const NgramCount> table;
    } orders[] = {{2, counts.bigrams}, {3, counts.trigrams}, {4, counts.quadgrams}};
    for (const auto& [order, table] : orders) {
        std::map<uint32_t, uint64_t> contextTotals;
        for (const NgramCount& ngram : table) {
            contextTotals[ngram.code / base] += ngram.count;
        }
        for (const NgramCount& ngram : table) {
            const uint64_t total = contextTotals[ngram.code / base];
            if (total < 20000) {
                continue;
            }
            // The context's symbols, padded in front to three.
            uint32_t symbols[3] = {pad, pad, pad};
            uint32_t context = ngram.code / base;
            for (int i = 2; i > 3 - order; --i) {
                symbols[i] = context % base;
                context /= base;
            }
            const uint32_t code =
                ((symbols[0] * window + symbols[1]) * window + symbols[2]) * window + ngram.code % base;
            const double probability = std::exp(model().scaledLogProbability(code) / LanguageModel::LogScale);
            ASSERT_NEAR(probability, static_cast<double>(ngram.count) / static_cast<double>(total), 0.01)
                << "order " << order << " code " << ngram.code;
        }
    }
}

TEST_P(LanguageModelTest, ProseScoresAboveTheSameProseShifted) {
    // The excerpt itself as a ciphertext of key length 1: shift 0 reads the prose, any other shift
    // reads it with every letter moved along the ring.
    const CipherSettings settings{&ring(), false};
    CipherStatistics stats(settings);
    stats.addLines(MemoryLines(proseExcerpt(ring(), 5000, 200)));
    SampleScorer scorer(model(), stats.sample(), 1);
    const double prose = scorer.score(std::vector<int>{0});
    for (int shift = 1; shift < model().letters(); ++shift) {
        EXPECT_LT(scorer.score(std::vector<int>{shift}), prose - 100) << "shift " << shift;
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, LanguageModelTest, ::testing::ValuesIn(kLanguages),
                         [](const ::testing::TestParamInfo<LanguageCase>& info) { return info.param.name; });

} // namespace

namespace {

// The index of coincidence of counts, worked by hand: pairs of equal letters over all pairs.
TEST(CoincidenceIndex, CountsPairsOfEqualLetters) {
    struct Case {
        std::vector<uint64_t> counts;
        double expected;
    };
    const Case cases[] = {
        {{}, 0.0}, {{1}, 0.0}, {{2}, 1.0}, {{1, 1}, 0.0}, {{2, 2}, 4.0 / 12.0}, {{3, 0, 1}, 6.0 / 12.0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(coincidenceIndex(c.counts), c.expected) << c.counts.size() << " counts";
}

} // namespace
