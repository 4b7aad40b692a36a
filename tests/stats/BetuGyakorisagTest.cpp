#include "stats/BetuGyakorisag.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// A line list that is nothing but its lines, so the counting is seen apart from any splitting.
class Sorok final : public LineList {
public:
    explicit Sorok(std::vector<std::string> lines) : m_lines(std::move(lines)) {}
    int count() const override { return static_cast<int>(m_lines.size()); }
    std::string line(int index) const override { return m_lines.at(static_cast<std::size_t>(index)); }
    void append(std::string_view line) override { m_lines.emplace_back(line); }
    void clear() override { m_lines.clear(); }
    std::string text() const override {
        std::string t;
        for (const auto& l : m_lines)
            t += l + "\r\n";
        return t;
    }
    void setText(std::string_view) override { ADD_FAILURE() << "counting never replaces the text"; }

private:
    std::vector<std::string> m_lines;
};

struct SzamlalasEset {
    const char* name;
    std::vector<std::string> lines;
    std::map<unsigned char, int32_t> nonZero; // every other counter must be 0
};

TEST(Szamlal, CountsEveryByteOfEveryLineAndNothingElse) {
    const std::vector<SzamlalasEset> cases = {
        {"two lines, accented letter under its own code",
         {"Alad\xE1r", "BAB"},
         {{'A', 2}, {'l', 1}, {'a', 1}, {'d', 1}, {0xE1, 1}, {'r', 1}, {'B', 2}}},
        {"no lines", {}, {}},
        {"empty lines add nothing, spaces only code 32", {"", "   ", ""}, {{' ', 3}}},
        {"cases apart", {"Aa"}, {{'A', 1}, {'a', 1}}},
        {"controls, digits, high bytes",
         {"\t1\x01\xFF", "\xFF"
                         "1"},
         {{'\t', 1}, {'1', 2}, {1, 1}, {0xFF, 2}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TBetuGyakorisag table;
        table.fill(77); // whatever a previous count left
        Szamlal(Sorok(c.lines), table);
        for (int code = 0; code < 256; ++code) {
            const auto it = c.nonZero.find(static_cast<unsigned char>(code));
            EXPECT_EQ(table[code], it == c.nonZero.end() ? 0 : it->second) << "code " << code;
        }
    }
}

TEST(Szamlal, CountingTwiceGivesTheSameTableAndPiecesAddUp) {
    const Sorok text({"Hello, World", "", "Vigen\xE8re"});
    TBetuGyakorisag once{};
    Szamlal(text, once);
    TBetuGyakorisag twice = once;
    Szamlal(text, twice);
    EXPECT_EQ(once, twice);

    TBetuGyakorisag pieces{};
    for (const char* piece : {"Hello, ", "World", "", "Vigen\xE8re"})
        SzamlalHozza(piece, pieces);
    EXPECT_EQ(pieces, once);
}

TEST(BetuSorok, TheTwentySixRowsOfAladarBab) {
    TBetuGyakorisag table{};
    Szamlal(Sorok({"Alad\xE1r", "BAB"}), table);
    const std::map<char, std::array<int32_t, 3>> expected = {
        {'A', {2, 1, 3}}, {'B', {2, 0, 2}}, {'D', {0, 1, 1}}, {'L', {0, 1, 1}}, {'R', {0, 1, 1}}};

    const auto rows = BetuSorok(table);
    for (int i = 0; i < 26; ++i) {
        const char jel = static_cast<char>('A' + i);
        SCOPED_TRACE(std::string(1, jel));
        EXPECT_EQ(rows[i].jel, jel);
        const auto it = expected.find(jel);
        const std::array<int32_t, 3> want = it == expected.end() ? std::array<int32_t, 3>{0, 0, 0} : it->second;
        EXPECT_EQ(rows[i].nagyDb, want[0]);
        EXPECT_EQ(rows[i].kisDb, want[1]);
        EXPECT_EQ(rows[i].osszDb, want[2]);
    }
}

TEST(BetuSorok, RowsReadOnlyTheirOwnTwoCounters) {
    // Each counter gets its own code as value: a row reading a wrong code shows at once.
    TBetuGyakorisag table;
    for (int code = 0; code < 256; ++code)
        table[code] = code;
    const auto rows = BetuSorok(table);
    for (int i = 0; i < 26; ++i) {
        EXPECT_EQ(rows[i].nagyDb, 'A' + i);
        EXPECT_EQ(rows[i].kisDb, 'a' + i);
        EXPECT_EQ(rows[i].osszDb, 'A' + i + 'a' + i);
        EXPECT_EQ(Kisbetu(static_cast<char>('A' + i)), static_cast<char>('a' + i));
    }
}

} // namespace
