// The collector: key positions across lines and non-letters, the counts of every key length against
// a count made position by position, the sample's word and line marks, and input in pieces.
#include "analysis/CipherStatistics.h"
#include "core/Betusor.h"
#include "core/MemoryLines.h"
#include "core/Vigenere.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

const CipherSettings kHungarian{&Ring::hungarian(), false};
const CipherSettings kEnglish{&Ring::english(), false};

// A column's letters as capitals of the ring, in ring order, each as often as it was counted.
std::string lettersOf(const ColumnCounts& column, const CipherSettings& settings) {
    std::string letters;
    const FoldedRing ring(settings);
    for (int f = 0; f < ring.letters(); ++f) {
        letters.append(column.folded(f), ring.capital(f));
    }
    return letters;
}

TEST(CipherStatistics, EveryByteTakesAKeyPositionAndLineBreaksTakeNone) {
    struct Eset {
        const char* what;
        const CipherSettings& settings;
        std::vector<std::string> lines;
        int length;
        std::vector<std::string> columns;
    };
    const std::vector<Eset> cases = {
        {"space and line break", kHungarian, {"Ab c", "d\xE9"}, 2, {"AD", "BC\xC9"}},
        {"letter outside the ring",
         kHungarian,
         {"a\xE4"
          "b"},
         2,
         {"AB", ""}},
        {"accent outside the English ring", kEnglish, {"Caf\xE9s"}, 3, {"C", "AS", "F"}},
        {"empty line", kHungarian, {"ab", "", "cd"}, 3, {"AD", "B", "C"}},
        {"key runs on across lines", kHungarian, {"a", "b", "c", "d"}, 3, {"AD", "B", "C"}},
        {"capitals and small letters fold together", kEnglish, {"aAbB zZ"}, 1, {"AABBZZ"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CipherStatistics stats(c.settings);
        for (const std::string& line : c.lines) {
            stats.addLine(line);
        }
        const std::vector<ColumnCounts> columns = stats.columns(c.length);
        ASSERT_EQ(columns.size(), c.columns.size());
        for (std::size_t j = 0; j < columns.size(); ++j) {
            EXPECT_EQ(lettersOf(columns[j], c.settings), c.columns[j]) << "column " << j;
        }
    }
}

// Random lines of ring letters, other bytes and empty lines.
std::vector<std::string> randomLines(unsigned seed, std::size_t count, std::size_t longest) {
    std::mt19937 rng(seed);
    std::vector<std::string> lines(count);
    for (std::string& line : lines) {
        line.resize(rng() % (longest + 1));
        for (char& c : line) {
            c = rng() % 3 == 0 ? " ,.1\xE4"[rng() % 5] : MagyarBetusor[rng() % MagyarBetusor.size()];
        }
    }
    return lines;
}

TEST(CipherStatistics, ColumnsOfEveryLengthMatchACountByPosition) {
    for (const int maxLength : {1, 7, 20, 33}) {
        SCOPED_TRACE("maxLength " + std::to_string(maxLength));
        const std::vector<std::string> lines = randomLines(static_cast<unsigned>(maxLength), 300, 90);
        CipherStatistics stats(kHungarian, maxLength);
        const FoldedRing ring(kHungarian);
        // Each letter by key position: -1 for a non-letter; and whether it opens its line.
        std::vector<int> letterAt;
        std::vector<bool> opensLine;
        for (const std::string& line : lines) {
            stats.addLine(line);
            bool seen = false;
            for (const char c : line) {
                letterAt.push_back(ring.indexOf(c));
                opensLine.push_back(ring.indexOf(c) >= 0 && !seen);
                seen = seen || ring.indexOf(c) >= 0;
            }
        }
        ASSERT_EQ(stats.positions(), letterAt.size());
        for (int length = 1; length <= maxLength; ++length) {
            std::vector<ColumnCounts> expected(static_cast<std::size_t>(length));
            for (std::size_t p = 0; p < letterAt.size(); ++p) {
                if (letterAt[p] < 0) {
                    continue;
                }
                const bool small = ring.smallOf(letterAt[p]) != 0;
                const auto kind = static_cast<ColumnCounts::Kind>(
                    (opensLine[p] ? ColumnCounts::LineInitialCapital : ColumnCounts::Capital) + (small ? 1 : 0));
                expected[p % static_cast<std::size_t>(length)].add(kind, ring.foldedOf(letterAt[p]), 1);
            }
            const std::vector<ColumnCounts> columns = stats.columns(length);
            for (std::size_t j = 0; j < columns.size(); ++j) {
                for (int kind = 0; kind < ColumnCounts::Kinds; ++kind) {
                    for (int f = 0; f < ring.letters(); ++f) {
                        const auto k = static_cast<ColumnCounts::Kind>(kind);
                        ASSERT_EQ(columns[j].count(k, f), expected[j].count(k, f))
                            << "length " << length << " column " << j << " kind " << kind << " letter " << f;
                    }
                }
            }
        }
        for (int shift = 1; shift <= maxLength; ++shift) {
            uint64_t pairs = 0;
            uint64_t equal = 0;
            for (std::size_t p = static_cast<std::size_t>(shift); p < letterAt.size(); ++p) {
                const int before = letterAt[p - static_cast<std::size_t>(shift)];
                if (letterAt[p] >= 0 && before >= 0) {
                    ++pairs;
                    equal += ring.foldedOf(letterAt[p]) == ring.foldedOf(before) ? 1 : 0;
                }
            }
            EXPECT_EQ(stats.pairsAt(shift), pairs) << "shift " << shift;
            EXPECT_EQ(stats.coincidencesAt(shift), equal) << "shift " << shift;
        }
    }
}

// Everything the collector reports, for comparing two collections.
std::string summaryOf(const CipherStatistics& stats) {
    std::string summary = std::to_string(stats.letters()) + "/" + std::to_string(stats.positions()) + ":";
    for (int length = 1; length <= stats.maxLength(); ++length) {
        for (const ColumnCounts& column : stats.columns(length)) {
            for (int kind = 0; kind < ColumnCounts::Kinds; ++kind) {
                for (int f = 0; f < stats.ring().letters(); ++f) {
                    summary += std::to_string(column.count(static_cast<ColumnCounts::Kind>(kind), f)) + ",";
                }
            }
        }
        summary += std::to_string(stats.pairsAt(length)) + "," + std::to_string(stats.coincidencesAt(length)) + ";";
    }
    for (const SampleLetter& letter : stats.sample()) {
        summary += std::to_string(letter.position) + "," + std::to_string(letter.folded) + "," +
                   std::to_string(letter.small) + std::to_string(letter.wordStart) +
                   std::to_string(letter.lineInitial) + ";";
    }
    return summary;
}

TEST(CipherStatistics, PiecesAndVeryLongLinesCountAsTheWholeLine) {
    std::vector<std::string> lines = randomLines(5, 40, 300);
    lines.push_back(std::string(200000, 'a') + " b " + std::string(70001, 'c')); // longer than any buffer
    CipherStatistics whole(kHungarian);
    CipherStatistics pieces(kHungarian);
    std::mt19937 rng(11);
    for (const std::string& line : lines) {
        whole.addLine(line);
        for (std::size_t at = 0; at < line.size();) {
            const std::size_t size = std::min<std::size_t>(1 + rng() % 100, line.size() - at);
            pieces.addText(std::string_view(line).substr(at, size));
            at += size;
        }
        pieces.endLine();
    }
    EXPECT_EQ(summaryOf(pieces), summaryOf(whole));
    MemoryLines list;
    for (const std::string& line : lines) {
        list.append(line);
    }
    CipherStatistics fromList(kHungarian);
    fromList.addLines(list);
    EXPECT_EQ(summaryOf(fromList), summaryOf(whole));
}

TEST(CipherStatistics, SampleMarksWordStartsAndLineInitialLetters) {
    CipherStatistics stats(kHungarian);
    stats.addLine("  Ab,c");
    stats.addLine("d\xE4"
                  "E. f");
    struct Want {
        uint64_t position;
        char capital;
        bool small;
        bool wordStart;
        bool lineInitial;
        bool sentenceInitial;
    };
    const std::vector<Want> want = {
        {2, 'A', false, true, true, true}, {3, 'B', true, false, false, false}, {5, 'C', true, true, false, false},
        {6, 'D', true, true, true, false}, {8, 'E', false, true, false, false}, {11, 'F', true, true, false, true},
    };
    ASSERT_EQ(stats.sample().size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        const SampleLetter& letter = stats.sample()[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(letter.position, want[i].position);
        EXPECT_EQ(stats.ring().capital(letter.folded), want[i].capital);
        EXPECT_EQ(letter.small, want[i].small);
        EXPECT_EQ(letter.wordStart, want[i].wordStart);
        EXPECT_EQ(letter.lineInitial, want[i].lineInitial);
        EXPECT_EQ(letter.sentenceInitial, want[i].sentenceInitial);
    }
    EXPECT_EQ(stats.letters(), 6u);
    EXPECT_EQ(stats.positions(), 12u);
}

TEST(CipherStatistics, SampleStopsAtItsSizeWhileTheCountsGoOn) {
    CipherStatistics stats(kEnglish);
    const std::string line(1000, 'x');
    for (int i = 0; i < 4; ++i) {
        stats.addLine(line);
    }
    EXPECT_EQ(stats.sample().size(), CipherStatistics::SampleLetters);
    EXPECT_EQ(stats.letters(), 4000u);
    EXPECT_EQ(stats.columns(1)[0].total(), 4000u);
}

TEST(CipherStatistics, LongestLengthOutsideItsRangeIsRefused) {
    EXPECT_THROW(CipherStatistics(kHungarian, 0), std::invalid_argument);
    EXPECT_THROW(CipherStatistics(kHungarian, CipherStatistics::MaxLength + 1), std::invalid_argument);
    const CipherStatistics stats(kHungarian, 5);
    EXPECT_THROW(stats.columns(6), std::out_of_range);
    EXPECT_THROW(stats.columns(0), std::out_of_range);
}

} // namespace
