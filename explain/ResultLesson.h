#pragma once
// The key-recovery view's "Eredmény" page in UTF-8: its lead, a key's score, the candidates' cells,
// and the lesson of how reading words changed the letter counts' key (the counts' key and the
// words' key each with what the first preview line reads with it, one sentence per step, and what
// a unit of gain means).

#include "analysis/KeyRecovery.h"
#include "core/Vigenere.h"

#include <cstddef>
#include <string>
#include <vector>

std::string resultLead();
// "pontszám: −1,234"
std::string scoreText(double score);
// A candidate's cells: the key, its length, its score.
struct CandidateRowText {
    std::string key;
    std::string length;
    std::string score;
};
CandidateRowText candidateRow(const KeyCandidate& candidate);
// "Kulcs: „KEY”", with ", pontszám: …" where a score is shown (score: scoreText or empty), as printed.
std::string printedKeyLine(const std::string& keyUtf8, const std::string& score);

// The first preview line decoded with `key`, cut to 60 characters and "…": what the student reads of a key.
std::string decodedPreview(const std::vector<std::string>& previewLines, const CipherSettings& settings,
                           const std::string& key);
// "A betűszámlálás kulcsa: „…”, vele a szöveg: „…”" (recovery.countsKey)
std::string countsKeyLine(const Recovery& recovery, const std::vector<std::string>& previewLines,
                          const CipherSettings& settings);
// "A szavak kulcsa: „…”, vele a szöveg: „…”" (recovery.chosen.key)
std::string wordsKeyLine(const Recovery& recovery, const std::vector<std::string>& previewLines,
                         const CipherSettings& settings);
// "2. lépés: a 3. kulcsbetű „A” helyett „B”, a szöveg 4,5 egységgel jobban olvasható." index: from 0.
std::string keyStepSentence(std::size_t index, const KeyStep& step);
// What one unit of gain means, two lines.
std::string unitExplanation();
// The lesson's lead over the steps' table: both keys' lines and the table's title, one per line.
std::string lessonLead(const Recovery& recovery, const std::vector<std::string>& previewLines,
                       const CipherSettings& settings);
// The whole lesson in lines: the counts' key, each step, the words' key, the unit.
std::string wordsLesson(const Recovery& recovery, const std::vector<std::string>& previewLines,
                        const CipherSettings& settings);
// A step's cells in the steps' table: the key position "3.", the letters before and after quoted,
// the gain.
struct KeyStepRowText {
    std::string position;
    std::string from;
    std::string to;
    std::string gain;
};
KeyStepRowText keyStepRow(const KeyStep& step);
