#pragma once
// The statistics of a ciphertext that key recovery works from, collected line by line in bounded
// memory, so a stream of any size and a window's line list are analysed alike.
//
// Every byte of a line takes one key position and line breaks take none, exactly as the transform
// uses its key. Ring letters are counted folded (Folding.h), per key length and column: split by
// their case and by whether they open their line, for the case vote. Letters outside the ring take
// their key position and are not counted; any non-letter, and a line break, ends a word. Besides the
// counts: the coincidences at each shift (autocorrelation) and the first letters of the text as a
// sample for Kasiski repeats and n-gram scoring.

#include "analysis/Folding.h"
#include "core/LineList.h"
#include "core/Vigenere.h"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

// The folded letters of one key position (column) for one key length.
class ColumnCounts {
public:
    enum Kind { Capital, Small, LineInitialCapital, LineInitialSmall, Kinds };
    static constexpr int MaxLetters = 35;

    uint64_t count(Kind kind, int folded) const { return m_counts[kind][static_cast<std::size_t>(folded)]; }
    uint64_t folded(int folded) const;
    uint64_t total() const;
    void add(Kind kind, int folded, uint64_t count) { m_counts[kind][static_cast<std::size_t>(folded)] += count; }

private:
    std::array<std::array<uint64_t, MaxLetters>, Kinds> m_counts{};
};

// A letter of the sample: its key position, folded cipher letter and case.
struct SampleLetter {
    uint64_t position;
    uint8_t folded;
    bool small;
    bool wordStart;   // the first letter of a word
    bool lineInitial; // the first letter of a line
    // The first letter after a sentence's closing mark (. ! ? :) with only non-letters between,
    // across line breaks too: where prose writes capitals.
    bool sentenceInitial;
};

class CipherStatistics {
public:
    static constexpr int DefaultMaxLength = 20;
    static constexpr int MaxLength = 100;
    // Letters kept as the sample: enough for the n-gram scores to tell key lengths and shifts apart,
    // few enough that scoring every candidate length stays quick.
    static constexpr std::size_t SampleLetters = 1500;

    // Counts for key lengths 1..maxLength (at most MaxLength).
    explicit CipherStatistics(const CipherSettings& settings, int maxLength = DefaultMaxLength);

    // Bytes of the current line, in as many pieces as come; no line-break bytes among them.
    void addText(std::string_view bytes);
    // The current line ends: the next byte opens a line.
    void endLine();
    void addLine(std::string_view line);
    void addLines(const LineList& lines);

    const CipherSettings& settings() const { return m_settings; }
    const FoldedRing& ring() const { return m_ring; }
    int maxLength() const { return m_maxLength; }
    uint64_t letters() const { return m_letters; }
    uint64_t positions() const { return m_position; }

    // The columns of key length 1..maxLength(): column j holds the letters at positions p with
    // p mod length == j.
    std::vector<ColumnCounts> columns(int length) const;
    // Pairs of letters `shift` key positions apart (1..maxLength()), and how many of them are equal.
    uint64_t pairsAt(int shift) const { return m_pairs[static_cast<std::size_t>(shift)]; }
    uint64_t coincidencesAt(int shift) const { return m_coincidences[static_cast<std::size_t>(shift)]; }
    // The first letters of the text, at most SampleLetters.
    std::span<const SampleLetter> sample() const { return m_sample; }

private:
    static constexpr std::size_t PieceSize = std::size_t{1} << 16;
    void addPiece(std::string_view bytes);
    void countColumns(std::size_t pieceSize);
    void countCoincidences(std::size_t pieceSize);

    CipherSettings m_settings;
    FoldedRing m_ring;
    int m_maxLength;
    uint64_t m_position = 0;
    uint64_t m_letters = 0;
    bool m_letterBefore = false; // the byte before, in this line, was a ring letter
    bool m_lineHasLetter = false;
    bool m_afterStop = true; // no letter since the text began or a sentence's closing mark

    // Counts are kept only for the lengths above maxLength / 2: every shorter length divides one of
    // them, and its columns are sums of theirs. m_stored[i] is such a length, its columns in m_counts
    // from m_begin[i]; m_column[i] is the column of the next position.
    std::vector<int> m_stored;
    std::vector<std::size_t> m_begin;
    std::vector<int> m_column;
    std::vector<uint64_t> m_counts;

    // The piece being added: the folded letter at each of its positions (-1 for a non-letter), after
    // the maxLength positions before it, and its letters (place in the piece, place in a column's
    // counts).
    std::vector<int8_t> m_folded;
    std::vector<std::pair<uint32_t, uint16_t>> m_pieceLetters;
    std::vector<uint64_t> m_pairs, m_coincidences;

    std::vector<SampleLetter> m_sample;
};
