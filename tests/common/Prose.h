#pragma once
// Prose for the analysis tests and benchmarks: excerpts of the evaluation texts (analysis/testdata,
// a source other than the reference counts'), encoded and decoded by the core transform as the
// windows do it. The target that includes this defines ANALYSIS_TESTDATA, the texts' folder.

#include "core/Betusor.h"
#include "core/MemoryLines.h"
#include "core/Vigenere.h"
#include "tests/common/Files.h"

#include <stdexcept>
#include <string>
#include <string_view>

// The evaluation text in the ring's language: Windows-1250 bytes, CR LF line ends.
inline const std::string& proseOf(const Ring& ring) {
    const auto read = [](const std::string& path) {
        std::string text = readFile(path);
        if (text.empty()) {
            throw std::runtime_error("cannot read the evaluation text " + path);
        }
        return text;
    };
    static const std::string hungarian = read(ANALYSIS_TESTDATA "/hu-prose.txt");
    static const std::string english = read(ANALYSIS_TESTDATA "/en-prose.txt");
    return &ring == &Ring::english() ? english : hungarian;
}

// Whole words of the text, from the first word that starts at or after byte `from` to the word that
// brings the ring letters to `letters`, with the spaces, punctuation and line breaks between them.
// At its end the text is read on from its start, so any start and length give an excerpt.
inline std::string proseExcerpt(const Ring& ring, std::size_t from, std::size_t letters) {
    const std::string& text = proseOf(ring);
    const auto next = [&text](std::size_t at) { return (at + 1) % text.size(); };
    std::size_t at = from % text.size();
    while (!(ring.contains(text[at]) && (at == 0 || !ring.contains(text[at - 1])))) {
        at = next(at);
    }
    std::string excerpt;
    for (std::size_t counted = 0; counted < letters || ring.contains(text[at]); at = next(at)) {
        counted += ring.contains(text[at]) ? 1 : 0;
        excerpt += text[at];
    }
    return excerpt;
}

// The text run through the core transform with `irany` +1 (encode) or -1 (decode).
inline MemoryLines transformed(std::string_view text, std::string_view key, int irany, const CipherSettings& settings) {
    const MemoryLines input(text);
    MemoryLines output;
    SzovegKodol(input, key, irany, output, settings);
    return output;
}
