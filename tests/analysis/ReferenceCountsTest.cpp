#include "analysis/reference/ReferenceCounts.h"

#include "core/Betusor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct LanguageCase {
    const char* name;
    const ReferenceCounts& (*reference)();
    std::string_view ring;
    double minCoincidence;
    double maxCoincidence;
    // Capitals of letters that any sizeable text of the language has among its three most frequent.
    std::string_view amongTopThree;
};

// Hungarian prose measures about 0.052-0.054 (random letters: 1/35 = 0.0286). English books measure
// about 0.065-0.068; help text, heavy with "the" and "select", runs a little higher, so up to 0.070.
const LanguageCase kLanguages[] = {
    {"Hungarian", hungarianReference, MagyarBetusor, 0.052, 0.054, "EA"},
    {"English", englishReference, AngolBetusor, 0.065, 0.070, "ET"},
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const LanguageCase& language, std::ostream* out) {
    *out << language.name;
}

class ReferenceCountsTest : public ::testing::TestWithParam<LanguageCase> {
protected:
    const ReferenceCounts& ref() const { return GetParam().reference(); }
    int base() const { return ref().letters + 1; }
    int boundary() const { return ref().letters; }

    // The n-gram's symbols, first symbol first.
    std::vector<int> symbolsOf(uint32_t code, int order) const {
        std::vector<int> symbols(static_cast<std::size_t>(order));
        for (int i = order - 1; i >= 0; --i) {
            symbols[static_cast<std::size_t>(i)] = static_cast<int>(code % static_cast<uint32_t>(base()));
            code /= static_cast<uint32_t>(base());
        }
        return symbols;
    }

    uint64_t codeLimit(int order) const {
        uint64_t limit = 1;
        for (int i = 0; i < order; ++i) {
            limit *= static_cast<uint64_t>(base());
        }
        return limit;
    }

    uint64_t totalLetters() const {
        return std::accumulate(ref().letterCounts.begin(), ref().letterCounts.end(), uint64_t{0});
    }

    // Words: every word opens exactly one bigram with the boundary.
    uint64_t wordCount() const {
        uint64_t words = 0;
        for (const NgramCount& n : ref().bigrams) {
            if (symbolsOf(n.code, 2)[0] == boundary()) {
                words += n.count;
            }
        }
        return words;
    }

    static uint64_t keptSum(std::span<const NgramCount> table) {
        uint64_t sum = 0;
        for (const NgramCount& n : table) {
            sum += n.count;
        }
        return sum;
    }
};

TEST_P(ReferenceCountsTest, LettersAreTheRingsFoldedAndSplitIntoCapitalsAndSmall) {
    ASSERT_EQ(static_cast<std::size_t>(ref().letters) * 2, GetParam().ring.size());
    ASSERT_EQ(ref().letterCounts.size(), static_cast<std::size_t>(ref().letters));
    EXPECT_EQ(totalLetters(), ref().capitals + ref().smallLetters);
    // A reference worth scoring against is counted from at least a million letters, and in that
    // much prose every letter of the ring turns up.
    EXPECT_GE(totalLetters(), 1'000'000u);
    for (std::size_t i = 0; i < ref().letterCounts.size(); ++i) {
        EXPECT_GT(ref().letterCounts[i], 0u) << "letter " << GetParam().ring[i];
    }
    // Capitals open sentences and names: a small share of the letters of prose.
    const double capitalShare = static_cast<double>(ref().capitals) / static_cast<double>(totalLetters());
    EXPECT_GT(capitalShare, 0.01);
    EXPECT_LT(capitalShare, 0.06);
}

TEST_P(ReferenceCountsTest, NgramTablesAreSortedInRangeWithTheBoundaryOnlyAtTheEnds) {
    const struct {
        int order;
        std::span<const NgramCount> table;
        uint64_t total;
    } orders[] = {{2, ref().bigrams, ref().bigramTotal},
                  {3, ref().trigrams, ref().trigramTotal},
                  {4, ref().quadgrams, ref().quadgramTotal}};
    for (const auto& [order, table, total] : orders) {
        SCOPED_TRACE("order " + std::to_string(order));
        ASSERT_FALSE(table.empty());
        const auto notRising = std::adjacent_find(
            table.begin(), table.end(), [](const NgramCount& a, const NgramCount& b) { return a.code >= b.code; });
        EXPECT_EQ(notRising, table.end()) << "codes must rise strictly: sorted and unique";
        EXPECT_LE(keptSum(table), total);
        for (const NgramCount& n : table) {
            ASSERT_LT(n.code, codeLimit(order));
            ASSERT_GT(n.count, 0u) << "code " << n.code;
            ASSERT_LE(n.count, total) << "code " << n.code;
            const std::vector<int> symbols = symbolsOf(n.code, order);
            for (int i = 1; i + 1 < order; ++i) {
                ASSERT_NE(symbols[static_cast<std::size_t>(i)], boundary()) << "code " << n.code;
            }
            if (order == 2) {
                ASSERT_FALSE(symbols[0] == boundary() && symbols[1] == boundary()) << "a word has a letter";
            }
        }
    }
}

TEST_P(ReferenceCountsTest, TotalsFollowFromTheLettersAndWords) {
    const uint64_t letters = totalLetters();
    const uint64_t words = wordCount();
    // A word of n letters gives n + 1 bigrams, n trigrams and n - 1 quadgrams.
    EXPECT_EQ(ref().bigramTotal, letters + words);
    EXPECT_EQ(ref().trigramTotal, letters);
    EXPECT_EQ(ref().quadgramTotal, letters - words);
    // Bigrams and trigrams are kept whole; only rare quadgrams may be left out.
    EXPECT_EQ(keptSum(ref().bigrams), ref().bigramTotal);
    EXPECT_EQ(keptSum(ref().trigrams), ref().trigramTotal);

    uint64_t wordEnds = 0;
    std::vector<uint64_t> startedBy(static_cast<std::size_t>(ref().letters), 0);
    for (const NgramCount& n : ref().bigrams) {
        const std::vector<int> symbols = symbolsOf(n.code, 2);
        if (symbols[1] == boundary()) {
            wordEnds += n.count;
        }
        if (symbols[0] != boundary()) {
            startedBy[static_cast<std::size_t>(symbols[0])] += n.count;
        }
    }
    EXPECT_EQ(wordEnds, words);
    // Each letter is followed by a letter or the boundary, so it starts exactly one bigram.
    for (std::size_t i = 0; i < startedBy.size(); ++i) {
        EXPECT_EQ(startedBy[i], ref().letterCounts[i]) << "letter " << GetParam().ring[i];
    }
}

TEST_P(ReferenceCountsTest, FoldedIndexOfCoincidenceIsTheLanguages) {
    const double n = static_cast<double>(totalLetters());
    double pairs = 0;
    for (uint64_t count : ref().letterCounts) {
        pairs += static_cast<double>(count) * static_cast<double>(count - 1);
    }
    const double coincidence = pairs / (n * (n - 1));
    EXPECT_GE(coincidence, GetParam().minCoincidence);
    EXPECT_LE(coincidence, GetParam().maxCoincidence);
}

TEST_P(ReferenceCountsTest, MostFrequentLettersAreTheLanguages) {
    std::vector<std::size_t> byCount(ref().letterCounts.size());
    std::iota(byCount.begin(), byCount.end(), std::size_t{0});
    std::sort(byCount.begin(), byCount.end(),
              [&](std::size_t a, std::size_t b) { return ref().letterCounts[a] > ref().letterCounts[b]; });
    std::string topThree;
    for (std::size_t i = 0; i < 3; ++i) {
        topThree += GetParam().ring[byCount[i]];
    }
    for (char letter : GetParam().amongTopThree) {
        EXPECT_NE(topThree.find(letter), std::string::npos) << letter << " not among " << topThree;
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, ReferenceCountsTest, ::testing::ValuesIn(kLanguages),
                         [](const ::testing::TestParamInfo<LanguageCase>& info) { return info.param.name; });

} // namespace
