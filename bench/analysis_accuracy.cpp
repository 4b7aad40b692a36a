// Accuracy of key recovery, the figures the targets are set in: excerpts of the evaluation texts cut
// at random places (whole words, spaces and punctuation kept, at least the given number of ring
// letters), encoded with random keys of 3 to 12 letters drawn from the whole ring, for both key
// origins. A case counts as right only when decoding with the best key gives the excerpt back byte
// for byte. Targets for Hungarian: 90 % with 30 letters, 95 % with 40, 98 % with 50, 99.5 % with 60
// to 100, every case with 300 and 1000. The slowest case of a cell is shown beside the average.
// Seeds are fixed, so a run gives the same table every time.
//   build-release/bench/analysis_accuracy [cases per cell (default 200)] [seed (default 1)] [letters...]

#include "analysis/KeyRecovery.h"
#include "tests/common/Prose.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

struct Cell {
    int right = 0;
    int wrongLength = 0;
    int wrongKey = 0;
    double milliseconds = 0;
    double slowest = 0;
};

Cell measure(const CipherSettings& settings, std::size_t letters, int cases, std::mt19937_64& rng) {
    const Ring& ring = *settings.ring;
    const std::string& text = proseOf(ring);
    Cell cell;
    for (int i = 0; i < cases; ++i) {
        const std::string plain = proseExcerpt(ring, rng() % text.size(), letters);
        std::string key(3 + rng() % 10, ' ');
        for (char& k : key) {
            k = ring.letters()[rng() % ring.letters().size()];
        }
        const MemoryLines cipher = transformed(plain, key, +1, settings);

        const auto start = std::chrono::steady_clock::now();
        CipherStatistics stats(settings);
        stats.addLines(cipher);
        const Recovery recovery = recoverKey(stats);
        const double milliseconds =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        cell.milliseconds += milliseconds;
        cell.slowest = std::max(cell.slowest, milliseconds);

        MemoryLines decoded;
        SzovegKodol(cipher, recovery.candidates.front().key, -1, decoded, settings);
        const MemoryLines original(plain);
        bool same = decoded.count() == original.count();
        for (int line = 0; same && line < original.count(); ++line) {
            same = decoded.line(line) == original.line(line);
        }
        if (same) {
            ++cell.right;
        } else if (recovery.candidates.front().key.size() != reducedKey(key).size()) {
            ++cell.wrongLength;
        } else {
            ++cell.wrongKey;
        }
    }
    return cell;
}

} // namespace

int main(int argc, char** argv) {
    const int cases = argc > 1 ? std::atoi(argv[1]) : 200;
    const unsigned long seed = argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 1;
    std::vector<std::size_t> sizes;
    for (int i = 3; i < argc; ++i) {
        sizes.push_back(std::strtoul(argv[i], nullptr, 10));
    }
    if (sizes.empty()) {
        sizes = {30, 40, 50, 60, 80, 100, 300, 1000};
    }
    if (cases < 1 || std::find(sizes.begin(), sizes.end(), 0) != sizes.end()) {
        std::fprintf(stderr, "usage: analysis_accuracy [cases per cell] [seed] [letters...]\n");
        return 2;
    }
    std::printf("%-9s %7s %-9s %6s %8s %10s %10s %9s %9s %8s\n", "language", "letters", "origin", "cases", "right",
                "wrong len", "wrong key", "ms/case", "slowest", "target");
    for (const Ring* ring : {&Ring::hungarian(), &Ring::english()}) {
        const bool hungarian = ring == &Ring::hungarian();
        for (const std::size_t letters : sizes) {
            for (const bool fromZero : {false, true}) {
                std::mt19937_64 rng(seed * 1000003 + letters * 10 + (fromZero ? 1 : 0) + (hungarian ? 0 : 5));
                const Cell cell = measure(CipherSettings{ring, fromZero}, letters, cases, rng);
                const char* target = letters < 40    ? "90%"
                                     : letters < 50  ? "95%"
                                     : letters < 60  ? "98%"
                                     : letters < 300 ? "99.5%"
                                                     : "100%";
                std::printf("%-9s %7zu %-9s %6d %7.1f%% %10d %10d %9.2f %9.2f %8s\n",
                            hungarian ? "Hungarian" : "English", letters, fromZero ? "from zero" : "from one", cases,
                            100.0 * cell.right / cases, cell.wrongLength, cell.wrongKey, cell.milliseconds / cases,
                            cell.slowest, hungarian ? target : "-");
                std::fflush(stdout);
            }
        }
    }
    return 0;
}
