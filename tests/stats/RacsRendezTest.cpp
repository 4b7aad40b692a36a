#include "stats/RacsRendez.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <numeric>
#include <string>
#include <vector>

namespace {

// The letter table as the evaluation window holds it: 4 columns, 32 rows, titles in row 0.
class Racs final : public TextGrid {
public:
    Racs() {
        const char* titles[4] = {"Jel", "NagyDb", "KisDb", "Nagy+KisDb"};
        for (int k = 0; k < 4; ++k)
            m_cells[k][0] = titles[k];
        for (int r = 27; r < 32; ++r)
            m_cells[0][r] = "row" + std::to_string(r); // must never be touched
    }
    // Rows "A".."Z" with `values` in `column`; the other count columns get texts that tie each
    // letter to its row, so a half-done exchange shows.
    void fill(int column, const std::vector<std::string>& values) {
        for (int i = 0; i < 26; ++i) {
            const std::string jel(1, static_cast<char>('A' + i));
            m_cells[0][i + 1] = jel;
            for (int k = 1; k < 4; ++k)
                m_cells[k][i + 1] = k == column ? values[i] : std::to_string(100 * k + i);
        }
    }
    std::string letters() const {
        std::string s;
        for (int r = 1; r <= 26; ++r)
            s += m_cells[0][r];
        return s;
    }
    std::string cell(int column, int row) const override {
        check(column, row);
        return m_cells[column][row];
    }
    void setCell(int column, int row, const std::string& text) override {
        check(column, row);
        EXPECT_TRUE(row >= 1 && row <= 26) << "row " << row << " written";
        ++writes;
        m_cells[column][row] = text;
    }
    int writes = 0;
    std::array<std::array<std::string, 32>, 4> m_cells;

private:
    static void check(int column, int row) {
        EXPECT_TRUE(column >= 0 && column < 4 && row >= 0 && row < 32) << column << "," << row;
    }
};

std::vector<std::string> values(std::initializer_list<std::pair<char, int>> some, int others) {
    std::vector<std::string> v(26, std::to_string(others));
    for (const auto& [jel, value] : some)
        v[static_cast<std::size_t>(jel - 'A')] = std::to_string(value);
    return v;
}

struct Rendezes {
    int comparisons = 0;
    std::vector<std::string> failures;
};

Rendezes rendez(Racs& racs, int column, bool descending) {
    Rendezes r;
    RacsRendez(
        racs, column,
        [&] {
            ++r.comparisons;
            return descending;
        },
        [&](const std::string& message) { r.failures.push_back(message); });
    return r;
}

// Every letter still carries its own counts, and rows 0 and 27..31 are as they were.
void expectRowsWhole(const Racs& racs, int column, const std::vector<std::string>& filled) {
    const Racs fresh;
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(racs.m_cells[k][0], fresh.m_cells[k][0]);
        for (int r = 27; r < 32; ++r)
            EXPECT_EQ(racs.m_cells[k][r], fresh.m_cells[k][r]);
    }
    for (int r = 1; r <= 26; ++r) {
        const int i = racs.m_cells[0][r][0] - 'A';
        for (int k = 1; k < 4; ++k)
            EXPECT_EQ(racs.m_cells[k][r], k == column ? filled[i] : std::to_string(100 * k + i)) << "row " << r;
    }
}

struct RendezesEset {
    const char* name;
    int column;
    bool descending;
    std::vector<std::string> filled;
    std::string order;
};

TEST(RacsRendez, ExactOrders) {
    const std::vector<RendezesEset> cases = {
        {"descending, A keeps first place over an equal C", 1, true, values({{'A', 5}, {'B', 3}, {'C', 5}}, 0),
         "ACBDEFGHIJKLMNOPQRSTUVWXYZ"},
        {"ascending, one exchange carries B past A (not stable)", 2, false, values({{'A', 5}, {'B', 5}, {'C', 1}}, 9),
         "CBADEFGHIJKLMNOPQRSTUVWXYZ"},
        {"all equal: nothing moves", 3, true, values({}, 0), "ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
        {"negative and extreme values", 1, true,
         values({{'Z', 2147483647}, {'Y', -2147483647 - 1}, {'M', -1}, {'B', 1}}, 0), "ZBCDEFGHIJKLNOPQRSTUVWXAMY"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Racs racs;
        racs.fill(c.column, c.filled);
        const auto r = rendez(racs, c.column, c.descending);
        EXPECT_EQ(racs.letters(), c.order);
        EXPECT_EQ(r.comparisons, 325);
        EXPECT_TRUE(r.failures.empty());
        expectRowsWhole(racs, c.column, c.filled);
    }
}

TEST(RacsRendez, DistinctValuesComeOutFullyOrderedBothWays) {
    std::vector<int> v(26);
    for (int i = 0; i < 26; ++i)
        v[i] = (i * 7 + 3) % 26 - 10; // a permutation of -10..15
    std::vector<std::string> filled;
    filled.reserve(v.size());
    for (int x : v)
        filled.push_back(std::to_string(x));

    for (const bool descending : {true, false}) {
        std::string want(26, ' ');
        std::iota(want.begin(), want.end(), 'A');
        std::sort(want.begin(), want.end(),
                  [&](char p, char q) { return descending ? v[p - 'A'] > v[q - 'A'] : v[p - 'A'] < v[q - 'A']; });
        Racs racs;
        racs.fill(3, filled);
        rendez(racs, 3, descending);
        EXPECT_EQ(racs.letters(), want) << (descending ? "descending" : "ascending");
        expectRowsWhole(racs, 3, filled);
    }
}

TEST(RacsRendez, SortingAgainInTheSameDirectionChangesNothing) {
    for (const bool descending : {true, false}) {
        Racs racs;
        racs.fill(1, values({{'A', 5}, {'B', 5}, {'C', 1}, {'Q', 5}, {'K', 1}}, 3));
        rendez(racs, 1, descending);
        const std::string first = racs.letters();
        const int writes = racs.writes;
        EXPECT_GT(writes, 0);
        rendez(racs, 1, descending);
        EXPECT_EQ(racs.letters(), first);
        EXPECT_EQ(racs.writes, writes) << "a sorted table gets no exchange";
    }
}

TEST(RacsRendez, NeverFilledTableFailsEveryComparisonAndStaysAsItWas) {
    Racs racs;
    const auto r = rendez(racs, 1, true);
    EXPECT_EQ(r.comparisons, 325);
    ASSERT_EQ(r.failures.size(), 325u);
    EXPECT_TRUE(std::all_of(r.failures.begin(), r.failures.end(), [](const auto& m) { return m == ","; }));
    EXPECT_EQ(racs.writes, 0);
    EXPECT_EQ(racs.m_cells, Racs().m_cells);
}

TEST(RacsRendez, DirectionIsReadAtEveryComparison) {
    // Descending for the first pass only (25 comparisons), ascending afterwards: the largest
    // value goes first, then the rest comes out smallest first.
    Racs racs;
    racs.fill(2, values({{'A', 4}, {'B', 9}, {'C', 1}, {'D', 2}}, 5));
    int calls = 0;
    RacsRendez(
        racs, 2, [&] { return ++calls <= 25; }, [](const std::string& m) { ADD_FAILURE() << m; });
    EXPECT_EQ(calls, 325);
    EXPECT_EQ(racs.letters().substr(0, 5), "BCDAE");
}

struct CellaEset {
    const char* text;
    bool valid;
    std::string order; // with valid text
};

TEST(RacsRendez, CellTextMustBeA32BitDecimalInteger) {
    // Row "B" holds the text, every other row "0"; descending.
    const std::string same = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    const std::vector<CellaEset> cases = {
        {"2147483647", true, "BACDEFGHIJKLMNOPQRSTUVWXYZ"},
        {"007", true, "BACDEFGHIJKLMNOPQRSTUVWXYZ"},
        {"-5", true, "ACDEFGHIJKLMNOPQRSTUVWXYZB"},
        {"-0", true, same},
        {"", false, same},
        {"2147483648", false, same},
        {"-2147483649", false, same},
        {"+5", false, same},
        {" 5", false, same},
        {"5 ", false, same},
        {"-", false, same},
        {"1e3", false, same},
        {"0x10", false, same},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        Racs racs;
        std::vector<std::string> filled(26, "0");
        filled[1] = c.text;
        racs.fill(1, filled);
        const auto r = rendez(racs, 1, true);
        EXPECT_EQ(racs.letters(), c.order);
        if (c.valid) {
            EXPECT_TRUE(r.failures.empty());
        } else {
            // Pass 1 meets B once (as a); pass 2 has B as candidate for all 24 comparisons.
            ASSERT_EQ(r.failures.size(), 25u);
            EXPECT_EQ(r.failures[0], std::string(c.text) + ",0");
            EXPECT_EQ(r.failures[1], std::string("0,") + c.text);
        }
    }
}

} // namespace
