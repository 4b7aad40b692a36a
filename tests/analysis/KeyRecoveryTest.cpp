// Key recovery end to end: fixed ciphertexts of both rings and origins give back their key length and
// key, checked by decoding with the core; the evidence per length and column; too-short texts.
#include "analysis/KeyRecovery.h"
#include "analysis/WordSearch.h"
#include "tests/analysis/ProseFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

const CipherSettings kHungarianFromOne{&Ring::hungarian(), false};
const CipherSettings kHungarianFromZero{&Ring::hungarian(), true};
const CipherSettings kEnglishFromOne{&Ring::english(), false};
const CipherSettings kEnglishFromZero{&Ring::english(), true};

bool onlyRingLetters(std::string_view key, const Ring& ring) {
    return !key.empty() && std::all_of(key.begin(), key.end(), [&](char c) { return ring.contains(c); });
}

TEST(KeyRecovery, FixedCiphertextsGiveBackTheirKey) {
    struct Eset {
        const char* what;
        const CipherSettings& settings;
        std::string key;
        std::size_t from;
        std::size_t letters;
        std::string expected; // the key as recovered: ring letters, reduced
    };
    const std::vector<Eset> cases = {
        {"Hungarian from one", kHungarianFromOne, "Titok", 1000, 300, "Titok"},
        {"Hungarian from zero", kHungarianFromZero, "kulcsSZ\xD3", 40000, 400, "kulcsSZ\xD3"},
        {"Hungarian accents and cases", kHungarianFromOne, "\xE1rv\xCDZt\xFBr\xF5T\xDC", 90000, 1000,
         "\xE1rv\xCDZt\xFBr\xF5T\xDC"},
        {"English from one", kEnglishFromOne, "LeMoN", 3000, 300, "LeMoN"},
        {"English from zero", kEnglishFromZero, "Vigenere", 70000, 500, "Vigenere"},
        {"one letter", kHungarianFromOne, "Q", 5000, 100, "Q"},
        {"repeated key", kHungarianFromZero, "abcabc", 120000, 300, "abc"},
        // '1' is outside the ring and shifts by 0 from one, as the last ring letter does.
        {"key byte outside the ring", kHungarianFromOne, "K1s", 60000, 300, "Kzs"},
        {"English, long key", kEnglishFromOne, "ShortAndLong", 100000, 600, "ShortAndLong"},
        // Folded, the key repeats after three letters; only the cases of the letters tell six.
        {"halves differing only in case", kEnglishFromZero, "adzADZ", 80000, 1000, "adzADZ"},
        {"Hungarian halves differing only in case", kHungarianFromOne, "\xE9k\xC9K", 15000, 500, "\xE9k\xC9K"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string plain = proseExcerpt(*c.settings.ring, c.from, c.letters);
        const MemoryLines cipher = transformed(plain, c.key, +1, c.settings);
        const CipherStatistics stats = statisticsOf(cipher, c.settings);
        const Recovery recovery = recoverKey(stats);
        EXPECT_EQ(recovery.lengths.suggested, static_cast<int>(c.expected.size()));
        ASSERT_FALSE(recovery.candidates.empty());
        EXPECT_EQ(recovery.candidates.front().key, c.expected);
        EXPECT_EQ(decodedLines(cipher, recovery.candidates.front().key, c.settings), linesOf(MemoryLines(plain)));
    }
}

TEST(KeyRecovery, EveryCaseOfAThousandLettersComesOutRight) {
    const CipherSettings* settings[] = {&kHungarianFromOne, &kHungarianFromZero, &kEnglishFromOne, &kEnglishFromZero};
    std::mt19937 rng(2024);
    for (const CipherSettings* s : settings) {
        for (int i = 0; i < 3; ++i) {
            const std::string plain = proseExcerpt(*s->ring, rng() % 150000, 1000);
            std::string key(3 + rng() % 10, ' ');
            for (char& k : key) {
                k = s->ring->letters()[rng() % s->ring->letters().size()];
            }
            SCOPED_TRACE(std::string(s->ring == &Ring::english() ? "English" : "Hungarian") +
                         (s->fromZero ? " from zero" : " from one") + ", key length " + std::to_string(key.size()));
            const MemoryLines cipher = transformed(plain, key, +1, *s);
            const Recovery recovery = recoverKey(statisticsOf(cipher, *s));
            EXPECT_EQ(decodedLines(cipher, recovery.candidates.front().key, *s), linesOf(MemoryLines(plain)));
        }
    }
}

// The candidates are distinct reduced keys, scored as scoreKey scores them, best first all along;
// the chosen key is among them and no other key of its length scores above it. Under the wrong ring
// the columns are in doubt and a variant of one column often beats the climb's key with its cases.
TEST(KeyRecovery, CandidatesAreDistinctReducedRingLettersBestFirst) {
    struct Case {
        const char* what;
        const CipherSettings& encodedWith;
        const CipherSettings& analysedWith;
        std::size_t letters;
        const char* key;
    };
    const Case cases[] = {
        {"the right ring", kHungarianFromOne, kHungarianFromOne, 150, "Titkos"},
        {"the wrong ring", kHungarianFromOne, kEnglishFromOne, 150, "Titkos"},
        {"the wrong ring, longer", kHungarianFromOne, kEnglishFromOne, 400, "Titkos"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string plain = proseExcerpt(Ring::hungarian(), 7000, c.letters);
        const MemoryLines cipher = transformed(plain, c.key, +1, c.encodedWith);
        const CipherStatistics stats = statisticsOf(cipher, c.analysedWith);
        const Recovery recovery = recoverKey(stats);
        ASSERT_GE(recovery.candidates.size(), 5u);
        const std::string chosen = reducedKey(recovery.chosen.key);
        EXPECT_NEAR(recovery.chosen.score, scoreKey(stats, recovery.chosen.key), 1e-9);
        std::set<std::string> seen;
        for (std::size_t i = 0; i < recovery.candidates.size(); ++i) {
            const KeyCandidate& candidate = recovery.candidates[i];
            EXPECT_TRUE(onlyRingLetters(candidate.key, *c.analysedWith.ring)) << candidate.key;
            EXPECT_EQ(reducedKey(candidate.key), candidate.key);
            EXPECT_TRUE(seen.insert(candidate.key).second) << candidate.key;
            EXPECT_NEAR(candidate.score, scoreKey(stats, candidate.key), 1e-9) << candidate.key;
            if (i > 0) {
                EXPECT_LE(candidate.score, recovery.candidates[i - 1].score) << "best first: " << candidate.key;
            }
            if (static_cast<int>(candidate.key.size()) == recovery.chosen.length) {
                EXPECT_LE(candidate.score, recovery.chosen.score + 1e-12) << candidate.key << " beats " << chosen;
            }
        }
        EXPECT_TRUE(seen.count(chosen)) << chosen;
    }
}

TEST(KeyRecovery, LengthAskedForIsAnalysedWhateverTheSuggestion) {
    const std::string plain = proseExcerpt(Ring::english(), 20000, 500);
    const MemoryLines cipher = transformed(plain, "Lemon", +1, kEnglishFromOne);
    const CipherStatistics stats = statisticsOf(cipher, kEnglishFromOne);
    // A multiple of the key's length finds the key repeated.
    const Recovery twice = recoverKey(stats, 10);
    EXPECT_EQ(twice.chosen.length, 10);
    EXPECT_EQ(twice.chosen.key, "LemonLemon");
    EXPECT_EQ(twice.candidates.front().key, "Lemon");
    // A wrong length still answers with a key of that length, scoring below the right one.
    const Recovery wrong = recoverKey(stats, 3);
    EXPECT_EQ(wrong.chosen.key.size(), 3u);
    EXPECT_LT(wrong.candidates.front().score, scoreKey(stats, "Lemon"));
    for (const KeyCandidate& candidate : wrong.candidates) {
        EXPECT_EQ(candidate.key.size(), 3u) << "only keys of the length asked for";
    }
}

TEST(KeyRecovery, LengthEvidencePointsAtTheKeyLengthAndItsMultiples) {
    const std::string plain = proseExcerpt(Ring::hungarian(), 10000, 3000);
    const MemoryLines cipher = transformed(plain, "Hat\xF3r", +1, kHungarianFromOne); // 5 letters
    const CipherStatistics stats = statisticsOf(cipher, kHungarianFromOne);
    const KeyLengthReport report = analyseKeyLengths(stats);
    ASSERT_EQ(report.rows.size(), 20u);
    EXPECT_EQ(report.suggested, 5);
    EXPECT_NEAR(report.randomCoincidence, 1.0 / 35, 1e-12);
    for (const LengthRow& row : report.rows) {
        SCOPED_TRACE("length " + std::to_string(row.length));
        const bool multiple = row.length % 5 == 0;
        // Columns of one shift keep the language's coincidence; mixed ones fall towards random.
        EXPECT_EQ(row.coincidence > 0.045, multiple) << row.coincidence;
        EXPECT_EQ(row.autocorrelation > 0.045, multiple) << row.autocorrelation;
        if (multiple) {
            EXPECT_EQ(reducedKey(row.key), "Hat\xF3r");
            EXPECT_GT(row.kasiskiFactors, report.kasiski.factorCounts[static_cast<std::size_t>(row.length - 1)]);
        }
    }
    ASSERT_TRUE(report.friedman.has_value());
    EXPECT_GT(*report.friedman, 3.0);
    EXPECT_LT(*report.friedman, 8.0);
}

TEST(KeyRecovery, KasiskiFindsRepeatsWithinWordsByKeyPosition) {
    CipherStatistics stats(kHungarianFromOne);
    stats.addLine("QWE xyz QWE"); // QWE at 0 and 8
    stats.addLine("ABCD abcd");   // positions 11-14 and 16-19, folded alike: one run of four
    stats.addLine("QW E AB CD");  // no run of three inside a word
    const KasiskiResult result = findRepeats(stats.sample(), stats.ring(), 20);
    ASSERT_EQ(result.repeats.size(), 2u);
    EXPECT_EQ(result.repeats[0].sequence, "QWE");
    EXPECT_EQ(result.repeats[0].first, 0u);
    EXPECT_EQ(result.repeats[0].second, 8u);
    EXPECT_EQ(result.repeats[0].factors(20), (std::vector<int>{2, 4, 8}));
    EXPECT_EQ(result.repeats[1].sequence, "ABCD");
    EXPECT_EQ(result.repeats[1].distance(), 5u);
    EXPECT_EQ(result.repeats[1].factors(20), (std::vector<int>{5}));
    const std::vector<uint64_t> factors = {0, 2, 1, 0, 1, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(result.factorCounts, factors);
}

TEST(KeyRecovery, ColumnsCarryTheirEvidenceAndHandSetChoicesMakeTheKey) {
    const std::string plain = proseExcerpt(Ring::hungarian(), 50000, 400);
    const MemoryLines cipher = transformed(plain, "Kulcs", +1, kHungarianFromZero);
    const CipherStatistics stats = statisticsOf(cipher, kHungarianFromZero);
    const LengthAnalysis analysis = analyseLength(stats, 5);
    ASSERT_EQ(analysis.columns.size(), 5u);
    EXPECT_EQ(analysis.key, "Kulcs");
    const std::vector<ColumnCounts> counts = stats.columns(5);
    std::vector<ColumnChoice> choices;
    for (std::size_t j = 0; j < 5; ++j) {
        const ColumnAnalysis& column = analysis.columns[j];
        ASSERT_EQ(column.histogram.size(), 35u);
        ASSERT_EQ(column.chiSquared.size(), 35u);
        uint64_t letters = 0;
        for (const uint64_t count : column.histogram) {
            letters += count;
        }
        EXPECT_EQ(letters, counts[j].total());
        EXPECT_EQ(column.keyLetter, analysis.key[j]);
        EXPECT_EQ(caseBitOf(column.caseVotes), column.choice.caseBit);
        choices.push_back(column.choice);
    }
    EXPECT_EQ(keyFromColumns(stats.ring(), choices), "Kulcs");
    EXPECT_NEAR(scoreKey(stats, analysis.key), analysis.score, 1e-9);
    // A student steps column 2 on by one and flips its case.
    choices[2] = {(choices[2].shift + 1) % 35, 1 - choices[2].caseBit};
    const std::string stepped = keyFromColumns(stats.ring(), choices);
    EXPECT_EQ(stepped.substr(0, 2) + stepped.substr(3), "Kucs");
    EXPECT_NE(stepped[2], 'l');
    EXPECT_LT(scoreKey(stats, stepped), analysis.score);
}

TEST(KeyRecovery, RepeatedKeysAreReducedToOnePeriod) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"ABCABC", "ABC"},  {"AAAA", "A"}, {"abab", "ab"}, {"aabaab", "aab"},    {"ABA", "ABA"},
        {"ABCAB", "ABCAB"}, {"x", "x"},    {"", ""},       {"\xE1\xE1", "\xE1"}, {"AbAB", "AbAB"},
    };
    for (const auto& [key, reduced] : cases) {
        EXPECT_EQ(reducedKey(key), reduced) << key;
    }
}

TEST(KeyRecovery, TooFewLettersIsAnErrorNamingHowMany) {
    struct Eset {
        const char* what;
        const CipherSettings& settings;
        std::string text;
        uint64_t letters;
        std::string message;
    };
    const std::vector<Eset> cases = {
        {"empty", kHungarianFromOne, "", 0, "0, at least 20"},
        {"letterless", kHungarianFromOne, "123, 456!\r\n---", 0, "0, at least 20"},
        {"seven letters", kHungarianFromOne, "H\xE9t bet\xFB", 7, "7, at least 20"},
        {"accents outside the English ring", kEnglishFromOne, std::string(40, '\xE9') + "ab", 2, "2, at least"},
        {"one short", kHungarianFromZero, std::string(19, 'a'), 19, "19, at least"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const CipherStatistics stats = statisticsOf(MemoryLines(c.text), c.settings);
        EXPECT_EQ(stats.letters(), c.letters);
        try {
            recoverKey(stats);
            ADD_FAILURE() << "no error";
        } catch (const TooFewLettersError& e) {
            EXPECT_EQ(e.letters(), c.letters);
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
        EXPECT_THROW(analyseKeyLengths(stats), TooFewLettersError);
        EXPECT_THROW(analyseLength(stats, 1), TooFewLettersError);
        EXPECT_THROW(scoreKey(stats, "a"), TooFewLettersError);
    }
    // Twenty letters are enough for an answer.
    const MemoryLines cipher = transformed("Huszbetusszovegetirok", "b", +1, kHungarianFromOne);
    const Recovery recovery = recoverKey(statisticsOf(cipher, kHungarianFromOne));
    ASSERT_FALSE(recovery.candidates.empty());
    EXPECT_TRUE(onlyRingLetters(recovery.candidates.front().key, Ring::hungarian()));
    EXPECT_EQ(recovery.lengths.rows.size(), static_cast<std::size_t>(WordSearchMaxLength))
        << "every length the word search tries";
}

} // namespace
