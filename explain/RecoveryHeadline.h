#pragma once
// The key-recovery view's headline, its tooltip and its warnings, in UTF-8: what was analysed under
// which settings, what came out, and what makes the outcome uncertain. The desktop window and the
// browser page show these same sentences.

#include "analysis/KeyRecovery.h"
#include "core/Vigenere.h"

#include <cstdint>
#include <string>
#include <vector>

// Below this many letters per key letter the letter counts cannot settle a column.
inline constexpr uint64_t SureLettersPerColumn = 20;

// What is analysed: "Inputszöveg, magyar ábécé, „Nullától-e?” nincs bejelölve".
std::string analysedText(const CipherSettings& settings);

// While the analysis runs: "…: elemzés folyamatban…".
std::string busyHeadline(const CipherSettings& settings);

// The text has fewer than MinimumLetters letters (none, or `letters`).
std::string tooFewLettersHeadline(const CipherSettings& settings, uint64_t letters);

// The outcome: the letters counted, the suggested length, the best key; where reading words changed
// the letter counts' key, how many steps it took.
std::string recoveryHeadline(const CipherStatistics& stats, const Recovery& recovery);

// The headline's tooltip: with KeyMethod::Words the whole lesson of how words changed the key
// (ResultLesson.h's wordsLesson), else that the letter counts alone gave it.
std::string recoveryHeadlineTip(const Recovery& recovery, const std::vector<std::string>& previewLines,
                                const CipherSettings& settings);

// The warnings, each a sentence or two, in the order shown; none when nothing makes the key
// doubtful. They cover: a text that looks unencrypted (checkPlainText), too few letters per key
// letter, a suggestion at the end of the analysed range, and columns as mixed as random letters.
// The window shows them joined by a space.
std::vector<std::string> recoveryWarnings(const CipherStatistics& stats, const Recovery& recovery);
