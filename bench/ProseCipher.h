#pragma once
// Ciphertexts for the analysis benchmarks: excerpts of the evaluation texts (analysis/testdata, a
// source other than the reference counts'), encoded by the core transform.

#include "core/Betusor.h"
#include "core/MemoryLines.h"
#include "core/Vigenere.h"

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

// The evaluation text in the ring's language: Windows-1250, CR LF line ends.
inline const std::string& proseOf(const Ring& ring) {
    const auto read = [](const char* name) {
        std::ifstream in(std::string(ANALYSIS_TESTDATA) + "/" + name, std::ios::binary);
        std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        if (text.empty()) {
            throw std::runtime_error(std::string("cannot read the evaluation text ") + name);
        }
        return text;
    };
    static const std::string hungarian = read("hu-prose.txt");
    static const std::string english = read("en-prose.txt");
    return &ring == &Ring::english() ? english : hungarian;
}

// Whole words from the first word that starts at or after byte `from`, with the spaces, punctuation
// and line breaks between them, up to the word that brings the ring letters to `letters`; the text
// is read round from its start when it ends first.
inline std::string proseExcerpt(const Ring& ring, std::size_t from, std::size_t letters) {
    const std::string& text = proseOf(ring);
    std::string excerpt;
    std::size_t at = from % text.size();
    while (!(ring.contains(text[at]) && (at == 0 || !ring.contains(text[at - 1])))) {
        at = (at + 1) % text.size();
    }
    for (std::size_t counted = 0; counted < letters || ring.contains(text[at]); at = (at + 1) % text.size()) {
        counted += ring.contains(text[at]) ? 1 : 0;
        excerpt += text[at];
    }
    return excerpt;
}

inline MemoryLines encoded(const std::string& plain, const std::string& key, const CipherSettings& settings) {
    MemoryLines cipher;
    SzovegKodol(MemoryLines(plain), key, +1, cipher, settings);
    return cipher;
}
