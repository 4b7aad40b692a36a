#include "analysis/Kasiski.h"

#include <unordered_map>

namespace {

// Whether sample letters i, i + 1 and i + 2 stand in one word.
bool trigramStartsAt(std::span<const SampleLetter> sample, std::size_t i) {
    return i + 2 < sample.size() && !sample[i + 1].wordStart && !sample[i + 2].wordStart;
}

} // namespace

std::vector<int> KasiskiRepeat::factors(int maxLength) const {
    std::vector<int> found;
    for (int length = 2; length <= maxLength; ++length) {
        if (distance() % static_cast<uint64_t>(length) == 0) {
            found.push_back(length);
        }
    }
    return found;
}

KasiskiResult findRepeats(std::span<const SampleLetter> sample, const FoldedRing& ring, int maxLength) {
    KasiskiResult result;
    result.factorCounts.assign(static_cast<std::size_t>(maxLength) + 1, 0);
    const auto n = static_cast<uint32_t>(ring.letters());
    // The earlier starts of each trigram, by its code.
    std::unordered_map<uint32_t, std::vector<std::size_t>> starts;
    for (std::size_t j = 0; j < sample.size(); ++j) {
        if (!trigramStartsAt(sample, j)) {
            continue;
        }
        const uint32_t code = (sample[j].folded * n + sample[j + 1].folded) * n + sample[j + 2].folded;
        std::vector<std::size_t>& earlier = starts[code];
        for (const std::size_t i : earlier) {
            // A run that also matched one letter earlier, in both words, was counted from there.
            if (!sample[i].wordStart && !sample[j].wordStart && sample[i - 1].folded == sample[j - 1].folded) {
                continue;
            }
            std::size_t length = 3;
            while (j + length < sample.size() && !sample[i + length].wordStart && !sample[j + length].wordStart &&
                   sample[i + length].folded == sample[j + length].folded) {
                ++length;
            }
            KasiskiRepeat repeat{std::string(), sample[i].position, sample[j].position};
            for (std::size_t k = 0; k < length; ++k) {
                repeat.sequence += ring.capital(sample[j + k].folded);
            }
            // Every distance is a multiple of 1.
            ++result.factorCounts[1];
            for (const int l : repeat.factors(maxLength)) {
                ++result.factorCounts[static_cast<std::size_t>(l)];
            }
            result.repeats.push_back(std::move(repeat));
            if (result.repeats.size() == MaxKasiskiRepeats) {
                return result;
            }
        }
        earlier.push_back(j);
    }
    return result;
}
