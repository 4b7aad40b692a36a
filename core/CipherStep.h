#pragma once
// The transform told one character at a time, for the step-by-step window: which key character a
// character of the text takes, and what the ring step does with it, in the numbers a student can
// follow (the letter's place on the ring, the key letter's shift, the sum taken round the ring).
// The result of a step is the ring step's own (ringStep, Vigenere.h); the numbers only explain it.
//
// StepText numbers the characters of a whole text as the transform meets them: line breaks are not
// characters and use up no key character, so character i always takes key character i mod L.

#include "core/Vigenere.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct CipherStep {
    char text = 0;
    char key = 0;
    char result = 0;
    int Irany = 1;
    bool inRing = false;        // outside the ring the character passes unchanged, numbers all 0
    int32_t ringSize = 0;       // n
    int32_t textPosition = 0;   // 1..n
    int32_t keyPosition = 0;    // 0..n, 0 for a key character outside the ring
    int32_t shift = 0;          // the key position, less one when shifts count from zero
    int32_t sum = 0;            // textPosition + Irany * shift, before going round the ring
    int32_t resultPosition = 0; // 1..n: the sum taken round the ring

    // The sum left 1..n, so the ring's end was passed (forward beyond the last small letter, or
    // backward before the first capital).
    bool wentRound() const { return inRing && (sum < 1 || sum > ringSize); }
    // A capital became a small letter or the other way round.
    bool caseChanged() const;
};

// One character c with key character k in direction Irany (+1 encodes, -1 decodes).
// Throws TransformError for any other Irany.
CipherStep describeStep(const CipherSettings& settings, char c, char k, int Irany);

class StepText {
public:
    // A text as LineList::text() gives it: CR LF (or a lone CR or LF) between hard lines.
    explicit StepText(std::string text);

    // Characters the transform meets, line breaks left out.
    std::size_t characters() const { return m_characters; }
    // The character at `index` (< characters()).
    char character(std::size_t index) const { return m_text[offsetOf(index)]; }
    // Its hard line, from 0.
    std::size_t lineOf(std::size_t index) const;

    // The key character of character `index`: the key runs on across lines. `key` must not be empty.
    static char keyFor(std::string_view key, std::size_t index) { return key[index % key.size()]; }

    struct Cell {
        bool lineBreak = false;
        std::size_t index = 0; // the character's number; for a line break, the next character's
        char byte = 0;         // the character (0 for a line break)
    };
    // The strip around character `index`: up to `before` cells before it, the character itself, and
    // up to `after` cells after it; a line break (CR LF taken together) is one cell.
    std::vector<Cell> around(std::size_t index, std::size_t before, std::size_t after) const;

private:
    std::size_t offsetOf(std::size_t index) const;

    std::string m_text;
    std::vector<std::size_t> m_lineStart; // byte offset of each hard line
    std::vector<std::size_t> m_lineFirst; // number of each hard line's first character
    std::size_t m_characters = 0;
};
