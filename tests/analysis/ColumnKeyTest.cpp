// One key position: chi-squared finds the shift of a column of prose, and the case vote finds the
// case bit, leaving line-initial letters out; an all-capitals text is read as the small-letter one.
#include "analysis/ColumnKey.h"
#include "analysis/KeyRecovery.h"
#include "tests/analysis/ProseFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

const CipherSettings kHungarian{&Ring::hungarian(), false};

TEST(ColumnKey, ChiSquaredIsLeastAtTheShiftOfTheKey) {
    const FoldedRing ring(kHungarian);
    const LanguageModel& model = LanguageModel::forRing(Ring::hungarian());
    const std::string text = proseExcerpt(Ring::hungarian(), 20000, 300);
    for (const int shift : {0, 1, 17, 34, 35, 36, 52, 69}) {
        SCOPED_TRACE("shift " + std::to_string(shift));
        const std::string key(1, ring.keyLetter(shift % 35, shift / 35));
        const CipherStatistics stats = statisticsOf(transformed(text, key, +1, kHungarian), kHungarian);
        const std::vector<double> chi = chiSquared(stats.columns(1)[0], model);
        ASSERT_EQ(chi.size(), 35u);
        EXPECT_EQ(std::min_element(chi.begin(), chi.end()) - chi.begin(), shift % 35);

        // The expected counts under the key's shift: as many letters as the column, and the
        // language's most frequent letter standing where the shift puts it.
        std::vector<uint64_t> histogram;
        for (int f = 0; f < 35; ++f)
            histogram.push_back(stats.columns(1)[0].folded(f));
        const std::vector<double> expected = expectedCounts(histogram, model, shift % 35);
        ASSERT_EQ(expected.size(), 35u);
        double sum = 0;
        for (const double count : expected)
            sum += count;
        EXPECT_NEAR(sum, static_cast<double>(stats.letters()), 1e-6);
        const int mostFrequent =
            static_cast<int>(std::max_element(expected.begin(), expected.end()) - expected.begin());
        int languageMost = 0;
        for (int f = 1; f < 35; ++f)
            if (model.letterProbability(f) > model.letterProbability(languageMost))
                languageMost = f;
        EXPECT_EQ(mostFrequent, (languageMost + shift) % 35);
    }
}

// The vote of column `column` of the text's key length, with the shift the key gives it.
std::array<uint64_t, 2> voteOf(const std::vector<std::string>& plainLines, std::string_view key, std::size_t column) {
    const FoldedRing ring(kHungarian);
    MemoryLines plain;
    for (const std::string& line : plainLines) {
        plain.append(line);
    }
    MemoryLines cipher;
    SzovegKodol(plain, key, +1, cipher, kHungarian);
    const CipherStatistics stats = statisticsOf(cipher, kHungarian, static_cast<int>(key.size()));
    const ColumnCounts counts = stats.columns(static_cast<int>(key.size()))[column];
    return caseVotes(counts, ring.shiftOf(key[column]) % 35, 35);
}

TEST(ColumnKey, CaseVoteTakesTheCaseBitThatDecodesLettersSmall) {
    struct Eset {
        const char* what;
        std::vector<std::string> lines;
        const char* key;
        std::size_t column;
        int caseBit; // the one the vote must find
    };
    // Key "b" (position 37, shift 37 = 35 * 1 + 2) and "C" (shift 3 = 35 * 0 + 3).
    const std::vector<Eset> cases = {
        {"prose, a = 1", {"alma a f\xE1n, k\xF6rte a f\xF6ld\xF6n"}, "b", 0, 1},
        {"prose, a = 0", {"alma a f\xE1n, k\xF6rte a f\xF6ld\xF6n"}, "C", 0, 0},
        // Each line opens with a capital in column 0 of key "Cb", which also holds one small letter
        // in the middle of a line: counted, the capitals would win; left out, the small one decides.
        {"line-initial capitals left out", {"Al", "Be", "Ci", "Do", "Eu ka"}, "Cb", 0, 0},
        // Column 0 holds only line-initial letters: then they vote, as capitals.
        {"only line-initial letters", {"Al", "Be", "Ci", "Do"}, "bC", 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::array<uint64_t, 2> votes = voteOf(c.lines, c.key, c.column);
        EXPECT_EQ(caseBitOf(votes), c.caseBit) << votes[0] << " : " << votes[1];
        EXPECT_GT(votes[0] + votes[1], 0u);
    }
    // The first case counted in full: every letter but the line's first votes, each for a = 1.
    EXPECT_EQ(voteOf({"alma a f\xE1n, k\xF6rte a f\xF6ld\xF6n"}, "b", 0), (std::array<uint64_t, 2>{0, 19}));
}

TEST(ColumnKey, AllCapitalsTextGivesTheKeyOfItsSmallLetterReading) {
    // A text in capitals and the same text small differ by n in every shift: nothing in the
    // ciphertext tells them apart, and the vote reads prose, which is written small.
    const Ring& ring = Ring::hungarian();
    const FoldedRing folded(kHungarian);
    std::string capitals = proseExcerpt(ring, 30000, 400);
    std::string small = capitals;
    for (std::size_t i = 0; i < capitals.size(); ++i) {
        const int index = folded.indexOf(capitals[i]);
        if (index >= 0) {
            capitals[i] = ring.letterAt(folded.foldedOf(index) + 1);
            small[i] = ring.letterAt(folded.foldedOf(index) + 36);
        }
    }
    const std::string key = "Kulcs";
    const MemoryLines cipher = transformed(capitals, key, +1, kHungarian);
    const Recovery recovery = recoverKey(statisticsOf(cipher, kHungarian));
    std::string flipped;
    for (const char k : key) {
        const int shift = (folded.shiftOf(k) + 35) % 70;
        flipped += folded.keyLetter(shift % 35, shift / 35);
    }
    EXPECT_EQ(recovery.candidates.front().key, flipped);
    EXPECT_EQ(decodedLines(cipher, recovery.candidates.front().key, kHungarian), linesOf(MemoryLines(small)));
}

} // namespace
