#include "analysis/ColumnKey.h"

std::vector<double> chiSquared(const ColumnCounts& column, const LanguageModel& model) {
    const int n = model.letters();
    const auto total = static_cast<double>(column.total());
    std::vector<double> chi(static_cast<std::size_t>(n), 0.0);
    if (total == 0) {
        return chi;
    }
    for (int b = 0; b < n; ++b) {
        double sum = 0;
        for (int plain = 0; plain < n; ++plain) {
            const double expected = total * model.letterProbability(plain);
            const double difference = static_cast<double>(column.folded((plain + b) % n)) - expected;
            sum += difference * difference / expected;
        }
        chi[static_cast<std::size_t>(b)] = sum;
    }
    return chi;
}

std::vector<double> expectedCounts(std::span<const uint64_t> histogram, const LanguageModel& model, int shift) {
    const int n = model.letters();
    double total = 0;
    for (const uint64_t count : histogram) {
        total += static_cast<double>(count);
    }
    std::vector<double> expected(static_cast<std::size_t>(n));
    for (int f = 0; f < n; ++f) {
        expected[static_cast<std::size_t>(f)] = total * model.letterProbability(((f - shift) % n + n) % n);
    }
    return expected;
}

std::array<uint64_t, 2> caseVotes(const ColumnCounts& column, int shift, int letters) {
    // Votes for each a from the letters of two kinds, each letter for the a that decodes it `small`.
    const auto votesOf = [&](ColumnCounts::Kind capitals, ColumnCounts::Kind smalls, int small) {
        std::array<uint64_t, 2> votes{};
        for (int f = 0; f < letters; ++f) {
            for (int a = 0; a < 2; ++a) {
                votes[static_cast<std::size_t>(a)] +=
                    (FoldedRing::plainSmall(0, f, shift, a) == small ? column.count(capitals, f) : 0) +
                    (FoldedRing::plainSmall(1, f, shift, a) == small ? column.count(smalls, f) : 0);
            }
        }
        return votes;
    };
    const std::array<uint64_t, 2> votes = votesOf(ColumnCounts::Capital, ColumnCounts::Small, 1);
    if (votes[0] + votes[1] > 0) {
        return votes;
    }
    return votesOf(ColumnCounts::LineInitialCapital, ColumnCounts::LineInitialSmall, 0);
}

int caseBitOf(const std::array<uint64_t, 2>& votes) {
    return votes[1] > votes[0] ? 1 : 0;
}

std::string keyFromColumns(const FoldedRing& ring, std::span<const ColumnChoice> columns) {
    std::string key;
    for (const ColumnChoice& column : columns) {
        key += ring.keyLetter(column.shift, column.caseBit);
    }
    return key;
}

std::vector<ColumnChoice> columnsOfKey(const FoldedRing& ring, std::string_view key) {
    std::vector<ColumnChoice> columns;
    for (const char c : key) {
        const int shift = ring.shiftOf(c);
        columns.push_back({shift % ring.letters(), shift / ring.letters()});
    }
    return columns;
}
