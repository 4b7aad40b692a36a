// The reasons behind the key recovery's choices: a text that is not encrypted is told from one that
// is, on both rings and origins; a column off its best fit says what the whole key's score gains or
// loses by it.
#include "analysis/ChoiceReasons.h"
#include "tests/analysis/ProseFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(ChoiceReasons, PlainTextIsToldFromCiphertext) {
    struct Eset {
        const char* what;
        CipherSettings settings;
        std::size_t from;
        std::size_t letters;
        const char* key;
    };
    const Eset cases[] = {
        {"Hungarian from one", {&Ring::hungarian(), false}, 2000, 400, "Titok"},
        {"Hungarian from zero, short", {&Ring::hungarian(), true}, 30000, 60, "k"},
        {"English from one", {&Ring::english(), false}, 5000, 400, "LeMoN"},
        {"English from zero, short", {&Ring::english(), true}, 40000, 60, "ab"},
    };
    for (const Eset& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string plain = proseExcerpt(*c.settings.ring, c.from, c.letters);
        const CipherStatistics plainStats = statisticsOf(MemoryLines(plain), c.settings);
        const PlainTextCheck asPlain = checkPlainText(plainStats, recoverKey(plainStats));
        EXPECT_TRUE(asPlain.looksPlain) << asPlain.asItStands << " vs " << asPlain.bestKey;
        EXPECT_EQ(decodedLines(MemoryLines(plain), asPlain.zeroKey, c.settings), linesOf(MemoryLines(plain)))
            << "the zero key shifts nothing";

        const CipherStatistics cipherStats = statisticsOf(transformed(plain, c.key, +1, c.settings), c.settings);
        const PlainTextCheck asCipher = checkPlainText(cipherStats, recoverKey(cipherStats));
        EXPECT_FALSE(asCipher.looksPlain) << asCipher.asItStands << " vs " << asCipher.bestKey;
    }
}

// Every column of a recovered key is its best fit, or the whole key scores better off it; a column set
// by hand off its best fit shows that the best fit would score better. The case vote is the chosen
// shift's.
TEST(ChoiceReasons, AColumnOffItsBestFitShowsWhatTheWholeKeyGains) {
    const CipherSettings settings{&Ring::hungarian(), false};
    for (const std::size_t from : {1000u, 21000u, 52000u}) {
        SCOPED_TRACE(from);
        const std::string plain = proseExcerpt(*settings.ring, from, 90);
        const CipherStatistics stats = statisticsOf(transformed(plain, "Kulcs", +1, settings), settings);
        const Recovery recovery = recoverKey(stats, 5);
        std::vector<ColumnChoice> choices;
        for (const ColumnAnalysis& column : recovery.chosen.columns)
            choices.push_back(column.choice);
        const std::vector<ColumnReason> reasons = columnReasons(stats, choices);
        ASSERT_EQ(reasons.size(), choices.size());
        for (std::size_t j = 0; j < reasons.size(); ++j) {
            EXPECT_EQ(caseBitOf(reasons[j].caseVotes), choices[j].caseBit) << "column " << j;
            if (reasons[j].bestFitShift != choices[j].shift) {
                EXPECT_GE(reasons[j].score, reasons[j].bestFitScore) << "column " << j;
            }
        }

        std::vector<ColumnChoice> byHand = choices;
        byHand[0].shift = (reasons[0].bestFitShift + 7) % stats.ring().letters();
        const ColumnReason off = columnReasons(stats, byHand)[0];
        EXPECT_EQ(off.bestFitShift, reasons[0].bestFitShift);
        EXPECT_LT(off.score, off.bestFitScore);
        EXPECT_DOUBLE_EQ(off.score, scoreKey(stats, keyFromColumns(stats.ring(), byHand)));
    }
}

} // namespace
