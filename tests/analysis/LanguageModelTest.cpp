// The language model built from the reference counts: proper distributions, the reference lines the
// window draws, and prose scoring above the same prose shifted.
#include "analysis/LanguageModel.h"
#include "analysis/Folding.h"
#include "core/Vigenere.h"
#include "tests/analysis/ProseFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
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
    EXPECT_GT(model().capitalShare(), 0.01);
    EXPECT_LT(model().capitalShare(), 0.06);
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

TEST_P(LanguageModelTest, ProseScoresAboveTheSameProseShifted) {
    const FoldedRing folded(CipherSettings{&ring(), false});
    const std::string text = proseExcerpt(ring(), 5000, 200);
    // The words of the excerpt as folded letters.
    std::vector<std::vector<int>> words(1);
    for (const char c : text) {
        const int index = folded.indexOf(c);
        if (index >= 0) {
            words.back().push_back(folded.foldedOf(index));
        } else if (!words.back().empty()) {
            words.emplace_back();
        }
    }
    const auto scoreShifted = [&](int shift) {
        double score = 0;
        for (const std::vector<int>& word : words) {
            std::vector<int> shifted;
            for (const int f : word) {
                shifted.push_back((f + shift) % model().letters());
            }
            score += shifted.empty() ? 0 : model().wordLogProbability(shifted);
        }
        return score;
    };
    const double prose = scoreShifted(0);
    for (int shift = 1; shift < model().letters(); ++shift) {
        EXPECT_LT(scoreShifted(shift), prose - 100) << "shift " << shift;
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, LanguageModelTest, ::testing::ValuesIn(kLanguages),
                         [](const ::testing::TestParamInfo<LanguageCase>& info) { return info.param.name; });

} // namespace
