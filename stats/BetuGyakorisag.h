#pragma once
// Letter statistics: per-byte counts of a text and the 26 letter rows "A" to "Z" derived from them.
// Counting knows nothing of the cipher rings: it counts bytes; the rows cover A-Z only.

#include "core/LineList.h"

#include <array>
#include <cstdint>
#include <string_view>

using TBetuGyakorisag = std::array<int32_t, 256>;

// The counts of the main window's input and output texts.
extern TBetuGyakorisag InputGyakorisag;
extern TBetuGyakorisag OutputGyakorisag;

void Nullaz(TBetuGyakorisag& table);
// Clears `table`, then counts every byte of every line of `lines`.
void Szamlal(const LineList& lines, TBetuGyakorisag& table);
// Adds the count of every byte of `bytes` to `table` (not cleared): counting a text in pieces.
void SzamlalHozza(std::string_view bytes, TBetuGyakorisag& table);
// "A".."Z" -> "a".."z" (code + 32).
char Kisbetu(char upper);

struct BetuSor {
    char jel;       // "A".."Z"
    int32_t nagyDb; // capital count
    int32_t kisDb;  // small-letter count
    int32_t osszDb; // their 32-bit sum
};
std::array<BetuSor, 26> BetuSorok(const TBetuGyakorisag& table);
