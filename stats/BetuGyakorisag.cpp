#include "stats/BetuGyakorisag.h"

#include <string>

TBetuGyakorisag InputGyakorisag{};
TBetuGyakorisag OutputGyakorisag{};

void Nullaz(TBetuGyakorisag& table) {
    table.fill(0);
}

namespace {

// Counters wrap like the 32-bit integers they are; unsigned arithmetic keeps that defined.
using Szamlalok = std::array<uint32_t, 256>;

void hozzaszamol(std::string_view bytes, Szamlalok& counts) {
    for (const char ch : bytes)
        ++counts[static_cast<unsigned char>(ch)];
}

void visszair(const Szamlalok& counts, TBetuGyakorisag& table) {
    for (std::size_t c = 0; c < 256; ++c)
        table[c] = static_cast<int32_t>(counts[c]);
}

} // namespace

void SzamlalHozza(std::string_view bytes, TBetuGyakorisag& table) {
    Szamlalok counts;
    for (std::size_t c = 0; c < 256; ++c)
        counts[c] = static_cast<uint32_t>(table[c]);
    hozzaszamol(bytes, counts);
    visszair(counts, table);
}

void Szamlal(const LineList& lines, TBetuGyakorisag& table) {
    Nullaz(table);
    Szamlalok counts{};
    const int n = lines.count();
    for (int i = 0; i < n; ++i)
        hozzaszamol(lines.line(i), counts);
    visszair(counts, table);
}

char Kisbetu(char upper) {
    return static_cast<char>(static_cast<unsigned char>(upper) + 32);
}

std::array<BetuSor, 26> BetuSorok(const TBetuGyakorisag& table) {
    std::array<BetuSor, 26> rows{};
    for (int i = 0; i < 26; ++i) {
        const char jel = static_cast<char>('A' + i);
        const int32_t nagy = table[static_cast<unsigned char>(jel)];
        const int32_t kis = table[static_cast<unsigned char>(Kisbetu(jel))];
        rows[i] = {jel, nagy, kis, static_cast<int32_t>(static_cast<uint32_t>(nagy) + static_cast<uint32_t>(kis))};
    }
    return rows;
}
