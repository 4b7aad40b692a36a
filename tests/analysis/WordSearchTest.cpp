// Keys from one or two sentences: the word search finds them where letter counts cannot, the steps
// from the counts' key lead to its key, and the case bits follow where capitals stand.
#include "analysis/WordSearch.h"
#include "analysis/CaseModel.h"
#include "analysis/KeyRecovery.h"
#include "core/Utf8Decoder.h"
#include "tests/analysis/ProseFixture.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

const CipherSettings kHungarianFromOne{&Ring::hungarian(), false};
const CipherSettings kHungarianFromZero{&Ring::hungarian(), true};
const CipherSettings kEnglishFromOne{&Ring::english(), false};
const CipherSettings kEnglishFromZero{&Ring::english(), true};

// The literals above are UTF-8 source; the analysis reads Windows-1250 bytes.
std::string cp1250(const char* utf8) {
    std::string bytes;
    EXPECT_TRUE(Utf8Decoder().decode(utf8, true, bytes));
    return bytes;
}

struct ShortCase {
    const char* what;
    const CipherSettings& settings;
    const char* plain;
    std::string key;
};

// Sentences as a class writes them, 30 to 60 letters, with keys of 3 to 12 letters; in each, a key
// position has fewer than six letters, too few for letter counts alone.
const std::vector<ShortCase>& shortCases() {
    static const std::vector<ShortCase> cases = {
        {"Hungarian, 35 letters, key of 5", kHungarianFromOne, "Holnap reggel korán indulunk a tóhoz kirándulni.",
         "Titok"},
        {"Hungarian, 44 letters, key of 8, from zero", kHungarianFromZero,
         "A nagymama kertjében minden nyáron sok finom eper terem.", cp1250("kalapÁcs")},
        {"Hungarian, two sentences, key of 11", kHungarianFromOne,
         "Az iskola udvarán a gyerekek focizni szoktak. Tanár úr mindig figyel rájuk.", "SzeRelemHeg"},
        {"English, 38 letters, key of 6", kEnglishFromOne, "The children walked to the old mill by the river.",
         "Secret"},
        {"English, two sentences, key of 12, from zero", kEnglishFromZero,
         "We met at the station at noon. Then we took the train to the coast.", "blueMOONrise"},
    };
    return cases;
}

TEST(WordSearch, ShortTextsGiveBackTheirKeyByReadingWords) {
    for (const ShortCase& c : shortCases()) {
        SCOPED_TRACE(c.what);
        const std::string plain = cp1250(c.plain);
        const MemoryLines cipher = transformed(plain, c.key, +1, c.settings);
        const Recovery recovery = recoverKey(statisticsOf(cipher, c.settings));
        ASSERT_FALSE(recovery.candidates.empty());
        EXPECT_EQ(recovery.candidates.front().key, c.key);
        EXPECT_EQ(recovery.chosen.key, c.key);
        EXPECT_EQ(recovery.lengths.suggested, static_cast<int>(c.key.size()));
        EXPECT_EQ(recovery.method, KeyMethod::Words);
        EXPECT_EQ(decodedLines(cipher, recovery.chosen.key, c.settings), linesOf(MemoryLines(plain)));
    }
}

// The lesson: from the counts' key, each step changes one position that still differs, to the
// letter of the chosen key, and the last step gives the chosen key.
TEST(WordSearch, StepsLeadFromTheCountsKeyToTheChosenKey) {
    for (const ShortCase& c : shortCases()) {
        SCOPED_TRACE(c.what);
        const MemoryLines cipher = transformed(cp1250(c.plain), c.key, +1, c.settings);
        const Recovery recovery = recoverKey(statisticsOf(cipher, c.settings));
        ASSERT_EQ(recovery.countsKey.size(), recovery.chosen.key.size());
        ASSERT_FALSE(recovery.steps.empty()); // the counts alone get none of these right
        std::string key = recovery.countsKey;
        std::set<int> positions;
        for (const KeyStep& step : recovery.steps) {
            ASSERT_TRUE(positions.insert(step.position).second);
            const auto at = static_cast<std::size_t>(step.position);
            EXPECT_EQ(step.from, key[at]);
            EXPECT_NE(step.from, step.to);
            EXPECT_EQ(step.to, recovery.chosen.key[at]);
            key[at] = step.to;
            EXPECT_EQ(step.key, key);
        }
        EXPECT_EQ(key, recovery.chosen.key);
        // Together the changes make the text read better: their gains add up to more than nothing.
        double gain = 0;
        for (const KeyStep& step : recovery.steps) {
            gain += step.gain;
        }
        EXPECT_GT(gain, 0);
    }
}

// Where the counts have settled every column, they alone find the key.
TEST(WordSearch, LongTextsKeepTheLetterCounts) {
    const std::string plain = proseExcerpt(Ring::hungarian(), 5000, 600);
    const MemoryLines cipher = transformed(plain, "Titok", +1, kHungarianFromOne);
    const Recovery recovery = recoverKey(statisticsOf(cipher, kHungarianFromOne));
    EXPECT_EQ(recovery.chosen.key, "Titok");
    EXPECT_EQ(recovery.method, KeyMethod::LetterCounts);
    EXPECT_TRUE(recovery.steps.empty());
    EXPECT_EQ(recovery.countsKey, "Titok");
}

// In a short text every length the search tries has its row, so any of them can be chosen and
// shown; the length asked for is searched alone.
TEST(WordSearch, ShortTextsOfferEveryLengthTheSearchTries) {
    const ShortCase& c = shortCases().front();
    const MemoryLines cipher = transformed(cp1250(c.plain), c.key, +1, c.settings);
    const CipherStatistics stats = statisticsOf(cipher, c.settings);
    const Recovery recovery = recoverKey(stats);
    EXPECT_EQ(recovery.lengths.rows.size(), static_cast<std::size_t>(WordSearchMaxLength));
    const Recovery asked = recoverKey(stats, recovery.lengths, 10);
    EXPECT_EQ(asked.chosen.length, 10);
    EXPECT_EQ(asked.chosen.key.size(), 10u);
    EXPECT_EQ(reducedKey(asked.chosen.key), c.key);
}

// The case bit of a column is what makes its letters' capitals stand where prose writes them: at
// sentence starts, seldom elsewhere.
TEST(CaseModel, CaseBitsPutCapitalsAtSentenceStarts) {
    CipherStatistics stats(kEnglishFromOne, 4);
    // Decoded with shift 0, column 0 holds "W", "t", "T", "s"...; bit 1 would make it "w", "T", "t", "S".
    stats.addLine("We met there. Then it rained; Soon we left. Sad day.");
    const std::vector<int> zero(3, 0);
    EXPECT_EQ(likeliestCaseBits(stats.sample(), zero), std::vector<int>(3, 0));

    CipherStatistics swapped(kEnglishFromOne, 4);
    swapped.addLine("wE MET THERE. tHEN IT RAINED; sOON WE LEFT. sAD DAY.");
    EXPECT_EQ(likeliestCaseBits(swapped.sample(), zero), std::vector<int>(3, 1));

    const std::vector<ColumnChoice> right(3, ColumnChoice{0, 0});
    const std::vector<ColumnChoice> wrong(3, ColumnChoice{0, 1});
    EXPECT_GT(caseLogProbability(stats.sample(), right), caseLogProbability(stats.sample(), wrong));
    EXPECT_GT(capitalProbability(LetterPlace::SentenceStart), capitalProbability(LetterPlace::WordStart));
    EXPECT_GT(capitalProbability(LetterPlace::WordStart), capitalProbability(LetterPlace::InsideWord));
}

} // namespace
