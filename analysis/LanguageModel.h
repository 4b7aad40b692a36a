#pragma once
// What the analysis knows of a language, built once from its reference counts: folded letter
// probabilities, the folded index of coincidence, and a within-word n-gram model that gives the
// log-probability of each symbol of a word from up to three symbols before it.
// The symbols are the folded letters 0..n-1 and the word boundary n; a word is scored as
// boundary, its letters, boundary. Scoring looks at windows of four symbols: where fewer stand
// before a symbol in its word, the window is padded in front with the symbol n + 1.

#include "analysis/reference/ReferenceCounts.h"
#include "core/Betusor.h"

#include <cstdint>
#include <span>
#include <vector>

// The index of coincidence of letter counts: the chance that two letters drawn from them, one
// after the other, are the same letter; 0 for fewer than two letters.
double coincidenceIndex(std::span<const uint64_t> counts);

enum class Language { Hungarian, English };

// The language of a ring, told by its letters: the Hungarian ring has 35 of each case, the English 26.
Language languageOf(const Ring& ring);

class LanguageModel {
public:
    static const LanguageModel& of(Language language);
    // The model of the ring's language: Hungarian for the Hungarian ring, English for the English.
    static const LanguageModel& forRing(const Ring& ring) { return of(languageOf(ring)); }

    explicit LanguageModel(const ReferenceCounts& counts);
    LanguageModel(const LanguageModel&) = delete;
    LanguageModel& operator=(const LanguageModel&) = delete;

    int letters() const { return m_letters; }
    int boundary() const { return m_letters; }
    double letterProbability(int folded) const { return m_letterProbability[static_cast<std::size_t>(folded)]; }
    double coincidenceIndex() const { return m_coincidence; }

    int padding() const { return m_letters + 1; }
    // Digits of a window's code: its four symbols in base n + 2, first symbol most significant.
    int windowBase() const { return m_letters + 2; }
    // ln P(last symbol | the others) for a window, in units of 1 / LogScale: padding, then the
    // boundary, then letters, then the last symbol, a letter or the boundary; the padding and the
    // opening boundary may be absent. Held in 16 bits so that the table stays in the cache.
    static constexpr double LogScale = 512;
    int16_t scaledLogProbability(uint32_t windowCode) const { return m_window[windowCode]; }

private:
    int m_letters;
    std::vector<double> m_letterProbability;
    double m_coincidence = 0;
    std::vector<int16_t> m_window; // by window code
};
