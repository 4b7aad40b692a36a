#include "tests/analysis/ProseFixture.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + path);
    }
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

const std::string& proseOf(const Ring& ring) {
    static const std::string hungarian = readFile(ANALYSIS_TESTDATA "/hu-prose.txt");
    static const std::string english = readFile(ANALYSIS_TESTDATA "/en-prose.txt");
    return &ring == &Ring::english() ? english : hungarian;
}

std::string proseExcerpt(const Ring& ring, std::size_t from, std::size_t letters) {
    const std::string& text = proseOf(ring);
    std::size_t at = from % text.size();
    while (at < text.size() && !(ring.contains(text[at]) && (at == 0 || !ring.contains(text[at - 1])))) {
        ++at;
    }
    std::size_t end = at;
    std::size_t counted = 0;
    while (end < text.size() && (counted < letters || ring.contains(text[end]))) {
        counted += ring.contains(text[end]) ? 1 : 0;
        ++end;
    }
    if (counted < letters) {
        throw std::logic_error("the excerpt runs past the end of the text");
    }
    return text.substr(at, end - at);
}

std::vector<std::string> linesOf(const LineList& lines) {
    std::vector<std::string> all;
    for (int i = 0; i < lines.count(); ++i) {
        all.push_back(lines.line(i));
    }
    return all;
}

MemoryLines transformed(std::string_view text, std::string_view key, int irany, const CipherSettings& settings) {
    const MemoryLines input(text);
    MemoryLines output;
    SzovegKodol(input, key, irany, output, settings);
    return output;
}

std::vector<std::string> decodedLines(const LineList& cipher, std::string_view key, const CipherSettings& settings) {
    MemoryLines output;
    SzovegKodol(cipher, key, -1, output, settings);
    return linesOf(output);
}

CipherStatistics statisticsOf(const LineList& lines, const CipherSettings& settings, int maxLength) {
    CipherStatistics stats(settings, maxLength);
    stats.addLines(lines);
    return stats;
}
