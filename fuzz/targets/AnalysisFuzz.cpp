// Key recovery over arbitrary bytes taken as a ciphertext, for both rings and both key origins.
//
// Input layout: byte 0 the switches (bit 0 the Hungarian ring, bit 1 key shifts from zero, bits 2-7
// steer the piece sizes), byte 1 the longest key length (1 + value mod 24), byte 2 the key length
// asked for (value mod (longest + 1); 0 lets the analysis choose), then the text, split into hard
// lines as a load splits it.
//
// Properties: the collector counts the same whether fed whole lines or pieces; a text with fewer
// letters than the minimum is refused with its letter count; otherwise the lengths stay in range,
// every key is made of ring letters only, reduced and listed once, the first being the chosen one,
// scores are finite, the evidence agrees with the key, and the core decodes with every key and
// encodes back to the text.

#include "analysis/KeyRecovery.h"
#include "core/MemoryLines.h"
#include "core/Vigenere.h"
#include "fuzz/targets/FuzzCheck.h"
#include "tests/common/Lines.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

bool sameCounts(const CipherStatistics& a, const CipherStatistics& b) {
    if (a.letters() != b.letters() || a.positions() != b.positions() || a.sample().size() != b.sample().size()) {
        return false;
    }
    for (int length = 1; length <= a.maxLength(); ++length) {
        if (a.pairsAt(length) != b.pairsAt(length) || a.coincidencesAt(length) != b.coincidencesAt(length)) {
            return false;
        }
        const std::vector<ColumnCounts> columnsA = a.columns(length);
        const std::vector<ColumnCounts> columnsB = b.columns(length);
        for (std::size_t j = 0; j < columnsA.size(); ++j) {
            for (int f = 0; f < a.ring().letters(); ++f) {
                if (columnsA[j].folded(f) != columnsB[j].folded(f)) {
                    return false;
                }
            }
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size < 3) {
        return 0;
    }
    const CipherSettings settings{(data[0] & 1) != 0 ? &Ring::hungarian() : &Ring::english(), (data[0] & 2) != 0};
    uint32_t steer = data[0] >> 2;
    const int maxLength = 1 + data[1] % 24;
    const int asked = data[2] % (maxLength + 1);
    const MemoryLines cipher(std::string_view(reinterpret_cast<const char*>(data) + 3, size - 3));
    const std::vector<std::string> lines = linesOf(cipher);

    CipherStatistics stats(settings, maxLength);
    stats.addLines(cipher);
    CipherStatistics pieces(settings, maxLength);
    for (const std::string& line : lines) {
        for (std::size_t at = 0; at < line.size();) {
            steer = steer * 1664525u + 1013904223u;
            const std::size_t piece = std::min<std::size_t>(1 + (steer >> 16) % 17, line.size() - at);
            pieces.addText(std::string_view(line).substr(at, piece));
            at += piece;
        }
        pieces.endLine();
    }
    FUZZ_CHECK(sameCounts(stats, pieces));

    if (stats.letters() < MinimumLetters) {
        try {
            recoverKey(stats, asked);
            FUZZ_CHECK(!"a text with too few letters is refused");
        } catch (const TooFewLettersError& e) {
            FUZZ_CHECK(e.letters() == stats.letters());
            FUZZ_CHECK(std::string_view(e.what()).size() > 0);
        }
        return 0;
    }

    const Recovery recovery = recoverKey(stats, asked);
    const int limit = candidateLimit(stats);
    FUZZ_CHECK(limit >= 1 && limit <= maxLength);
    FUZZ_CHECK(recovery.lengths.rows.size() == static_cast<std::size_t>(limit));
    FUZZ_CHECK(recovery.lengths.suggested >= 1 && recovery.lengths.suggested <= limit);
    FUZZ_CHECK(recovery.chosen.length == (asked != 0 ? asked : recovery.lengths.suggested));
    FUZZ_CHECK(recovery.chosen.key.size() == static_cast<std::size_t>(recovery.chosen.length));
    FUZZ_CHECK(recovery.chosen.columns.size() == recovery.chosen.key.size());
    for (std::size_t j = 0; j < recovery.chosen.columns.size(); ++j) {
        const ColumnAnalysis& column = recovery.chosen.columns[j];
        FUZZ_CHECK(column.keyLetter == recovery.chosen.key[j]);
        FUZZ_CHECK(column.chiSquared.size() == static_cast<std::size_t>(stats.ring().letters()));
        FUZZ_CHECK(column.choice.shift >= 0 && column.choice.shift < stats.ring().letters());
        // The word search sets case bits by where the letters stand, not by the vote.
        FUZZ_CHECK(recovery.method == KeyMethod::Words || column.choice.caseBit == caseBitOf(column.caseVotes));
    }
    for (const KasiskiRepeat& repeat : recovery.lengths.kasiski.repeats) {
        FUZZ_CHECK(repeat.sequence.size() >= 3 && repeat.distance() > 0);
    }

    FUZZ_CHECK(!recovery.candidates.empty() && recovery.candidates.size() <= MaxCandidates);
    FUZZ_CHECK(recovery.candidates.front().key == reducedKey(recovery.chosen.key));
    std::set<std::string> seen;
    for (const KeyCandidate& candidate : recovery.candidates) {
        FUZZ_CHECK(!candidate.key.empty());
        FUZZ_CHECK(std::all_of(candidate.key.begin(), candidate.key.end(),
                               [&](char c) { return settings.ring->contains(c); }));
        FUZZ_CHECK(reducedKey(candidate.key) == candidate.key);
        FUZZ_CHECK(seen.insert(candidate.key).second);
        FUZZ_CHECK(std::isfinite(candidate.score));
        if (asked != 0) {
            FUZZ_CHECK(static_cast<int>(candidate.key.size()) <= asked && asked % candidate.key.size() == 0);
        }

        MemoryLines plain;
        SzovegKodol(cipher, candidate.key, -1, plain, settings);
        MemoryLines back;
        SzovegKodol(plain, candidate.key, +1, back, settings);
        FUZZ_CHECK(linesOf(back) == lines);
    }
    return 0;
}
