#include "tests/analysis/ProseFixture.h"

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
