#pragma once
// Key recovery for the Vigenère cipher over the program's rings: from the statistics of a ciphertext
// (CipherStatistics, fed line by line by the companion's stream or a window's line list) to the key
// length, the key, and the evidence for both as plain data that a window can chart.
//
//   analyseKeyLengths  every candidate length: coincidence index, Kasiski factors, autocorrelation,
//                      the n-gram score of its best key; the Friedman estimate; the suggestion
//   analyseLength      one length: each column's histogram, chi-squared, shift, case vote, key letter
//   recoverKey         both, and the ranked candidate keys; on short texts also the key search that
//                      reads words (WordSearch.h), and when it wins, the steps from the letter
//                      counts' key to its key
//   keyFromColumns     (ColumnKey.h) the key of per-column choices made by hand; scoreKey scores it
//
// Keys are ring letters, Windows-1250 bytes, to be used with the same ring and key origin; decoding
// with them is the transform's business (core/Vigenere.h).

#include "analysis/CipherStatistics.h"
#include "analysis/ColumnKey.h"
#include "analysis/Kasiski.h"

#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// Fewer letters than key recovery needs; letters() says how many there are, for the user's message.
class TooFewLettersError : public std::runtime_error {
public:
    explicit TooFewLettersError(uint64_t letters);
    uint64_t letters() const { return m_letters; }

private:
    uint64_t m_letters;
};

// Below this many letters the analysis refuses rather than guesses. Twenty letters of prose still
// give away a short key (measured: a one-letter key every time, two or three letters in more than
// four cases of five); with fewer, almost any key fits.
inline constexpr uint64_t MinimumLetters = 20;
// Candidate lengths stop where columns would average fewer letters than this.
inline constexpr uint64_t LettersPerKeyLetter = 5;

struct ColumnAnalysis {
    std::vector<uint64_t> histogram;   // folded cipher letters, by folded index
    std::vector<double> chiSquared;    // by shift b
    ColumnChoice choice;               // the shift b and case bit a taken
    std::array<uint64_t, 2> caseVotes; // for a = 0 and a = 1 (ColumnKey.h)
    char keyLetter = 0;
};

struct LengthAnalysis {
    int length = 0;
    std::vector<ColumnAnalysis> columns;
    std::string key;  // one letter per column, not reduced
    double score = 0; // scoreKey's measure of the key
};

struct LengthRow {
    int length = 0;
    double coincidence = 0;      // the columns' average folded index of coincidence
    uint64_t kasiskiFactors = 0; // repeats whose distance the length divides
    double autocorrelation = 0;  // share of equal letters `length` positions apart
    std::string key;             // the length's best key, not reduced
    double score = 0;            // scoreKey of that key
};

struct KeyLengthReport {
    std::vector<LengthRow> rows; // lengths 1..the candidate limit
    KasiskiResult kasiski;
    std::optional<double> friedman; // none where the letters look random
    double languageCoincidence = 0; // the reference's folded index of coincidence
    double randomCoincidence = 0;   // 1 / n
    int suggested = 1;
};

inline constexpr std::size_t MaxCandidates = 100;

struct KeyCandidate {
    std::string key; // reduced
    double score = 0;
};

// Below this many letters in the sample the word search runs beside the letter counts: in longer
// texts the counts have settled every column (measured with analysis_accuracy: every case right
// from 300 letters on without the search).
inline constexpr std::size_t WordSearchLetters = 200;

// What found the chosen key: the letter counts of its columns alone (each column's chi-squared
// shift and case vote), or reading words, the n-gram score of the decoded text, which changed some
// of their letters (the climb from the counts' key, or the word search on short texts).
enum class KeyMethod { LetterCounts, Words };

// One change on the way from the letter counts' key to the words' key: at key position `position`
// (from 0) the letter `from` became `to`, and the sample decoded with the key after it reads `gain`
// ln units likelier (its letters, word ends and cases).
struct KeyStep {
    int position = 0;
    char from = 0;
    char to = 0;
    double gain = 0;
    std::string key; // the whole key after the change
};

struct Recovery {
    KeyLengthReport lengths;
    LengthAnalysis chosen;                // the suggested length, or the one asked for; its best key
    std::vector<KeyCandidate> candidates; // best first, chosen's reduced key among them; at most MaxCandidates
    KeyMethod method = KeyMethod::LetterCounts;
    // The key the letter counts alone give at the chosen length, and with KeyMethod::Words the
    // changes that lead from it to the chosen key, each time the one that helps most.
    std::string countsKey;
    std::vector<KeyStep> steps;
};

// The longest candidate length the statistics support: at most stats.maxLength(), at least 1.
int candidateLimit(const CipherStatistics& stats);

// Each throws TooFewLettersError below MinimumLetters letters.
KeyLengthReport analyseKeyLengths(const CipherStatistics& stats);
// length: 1..stats.maxLength().
LengthAnalysis analyseLength(const CipherStatistics& stats, int length);
// length 0: the suggested one.
Recovery recoverKey(const CipherStatistics& stats, int length = 0);
// The same over a report made before of the same statistics, as when the student picks another length.
Recovery recoverKey(const CipherStatistics& stats, KeyLengthReport lengths, int length);

// The score of `key`: the log-probability of the sample decoded with it (the letters under the
// n-gram model, their cases under the language's share of capitals), less a charge for each letter of
// the reduced key so that a longer key must explain the text better to win; per letter of the
// sample. Higher is better. key: not empty.
double scoreKey(const CipherStatistics& stats, std::string_view key);

// The shortest key that repeats to `key`: "ABCABC" gives "ABC".
std::string reducedKey(std::string_view key);
