#pragma once
// Prose for the analysis tests: excerpts of the evaluation texts (analysis/testdata), encoded and
// decoded through the core transform exactly as the windows do it.

#include "analysis/CipherStatistics.h"
#include "core/Betusor.h"
#include "core/MemoryLines.h"
#include "core/Vigenere.h"

#include <string>
#include <string_view>
#include <vector>

// The evaluation text in the ring's language: Windows-1250 bytes, CR LF line ends.
const std::string& proseOf(const Ring& ring);

// Whole words of the text, from the first word that starts at or after byte `from` to the word that
// brings the ring letters to `letters`, with the spaces, punctuation and line breaks between them.
std::string proseExcerpt(const Ring& ring, std::size_t from, std::size_t letters);

std::vector<std::string> linesOf(const LineList& lines);
MemoryLines transformed(std::string_view text, std::string_view key, int irany, const CipherSettings& settings);
// The lines of `cipher` decoded with `key` by the core transform.
std::vector<std::string> decodedLines(const LineList& cipher, std::string_view key, const CipherSettings& settings);
CipherStatistics statisticsOf(const LineList& lines, const CipherSettings& settings,
                              int maxLength = CipherStatistics::DefaultMaxLength);
