// The keyed transform over Hungarian-like prose, beside memcpy of the same bytes: 100 MB (memory
// bound) and 1 MB (cache resident), with CR LF lines of 60 to 80 bytes (applyCrLfLines) and the
// same bytes with each CR LF turned into two spaces (apply), keys of 5 and 1000 characters, on the
// path the program takes (the best this processor runs) and on the table loop.
// Bytes per second are taken over CPU time, which stays meaningful on a machine busy with other work.

#include "core/Betusor.h"
#include "core/Vigenere.h"
#include "core/VigenereSimd.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kSizes[] = {100 * 1000 * 1000, 1000 * 1000};

// Words of Hungarian letters (accented ones included, roughly at their frequency), spaces,
// punctuation and CR LF line ends after 60 to 80 bytes.
const std::string& proseLines() {
    static const std::string text = [] {
        const std::string common = "aaaaeeeeettttllllnnnnssskkkrrrooiimmzzggdduubbvvhhjyf"
                                   "\xE1\xE1\xE9\xE9\xF3\xF6\xF5\xED\xFA\xFC\xFB";
        const std::string capitals = "AEKMSTBV\xC1\xC9\xD6";
        std::mt19937 rng(1);
        std::string t;
        t.reserve(kSizes[0] + 100);
        std::size_t lineLength = 0;
        std::size_t lineTarget = 60 + rng() % 21;
        while (t.size() < kSizes[0]) {
            const std::size_t word = 1 + rng() % 9;
            if (lineLength > 0 && lineLength + word + 1 > lineTarget) {
                t += "\r\n";
                lineLength = 0;
                lineTarget = 60 + rng() % 21;
            } else if (lineLength > 0) {
                t += ' ';
                ++lineLength;
            }
            t += rng() % 8 == 0 ? capitals[rng() % capitals.size()] : common[rng() % common.size()];
            for (std::size_t i = 1; i < word; ++i) {
                t += common[rng() % common.size()];
            }
            lineLength += word;
            if (rng() % 10 == 0) {
                t += ",.!?"[rng() % 4];
                ++lineLength;
            }
        }
        t.resize(kSizes[0]);
        return t;
    }();
    return text;
}

const std::string& proseWithoutBreaks() {
    static const std::string text = [] {
        std::string t = proseLines();
        std::replace(t.begin(), t.end(), '\r', ' ');
        std::replace(t.begin(), t.end(), '\n', ' ');
        return t;
    }();
    return text;
}

std::string keyOfLength(std::size_t length) {
    const std::string sentence = "A kulcs most egy hossz\xFA mondat, \xE9kezetekkel \xE9s \xEDr\xE1sjelekkel: "
                                 "\xC1rv\xEDzt\xFBr\xF5 t\xFCk\xF6rf\xFAr\xF3g\xE9p, 1234567890. ";
    std::string key;
    while (key.size() < length) {
        key += sentence;
    }
    key.resize(length);
    return key;
}

// The path the program takes, as chosen before any benchmark sets one.
TransformPath programPath() {
    static const TransformPath path = activeTransformPath();
    return path;
}

// Args: size index (kSizes), CR LF lines (1) or none (0), key length, and the path: -1 the
// program's, else its index in transformPaths() (0 the table loop, then each vector target).
void BM_Transform(benchmark::State& state) {
    const std::size_t size = kSizes[state.range(0)];
    const bool lines = state.range(1) != 0;
    const TransformPath path =
        state.range(3) < 0 ? programPath() : transformPaths()[static_cast<std::size_t>(state.range(3))];
    setActiveTransformPath(path);
    state.SetLabel(state.range(3) < 0 ? path.name() + " (the program's path)" : path.name());
    const std::string& in = lines ? proseLines() : proseWithoutBreaks();
    std::string out(size, '\0');
    KeyedTransform t(CipherSettings{}, keyOfLength(static_cast<std::size_t>(state.range(2))), +1);
    for (auto _ : state) {
        if (lines) {
            std::size_t pairs = 0;
            if (t.applyCrLfLines(in.data(), out.data(), size, pairs) != size) {
                state.SkipWithError("the text has a lone line break");
                break;
            }
        } else {
            t.apply(in.data(), out.data(), size);
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(size));
}

void BM_Memcpy(benchmark::State& state) {
    const std::size_t size = kSizes[state.range(0)];
    const std::string& in = proseLines();
    std::string out(size, '\0');
    for (auto _ : state) {
        std::memcpy(out.data(), in.data(), size);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(size));
}

} // namespace

BENCHMARK(BM_Memcpy)->ArgName("size")->DenseRange(0, 1)->Unit(benchmark::kMillisecond);
// Every path this processor runs, the program's first.
std::vector<int64_t> pathArgs() {
    std::vector<int64_t> args{-1};
    for (std::size_t i = 0; i < transformPaths().size(); ++i) {
        args.push_back(static_cast<int64_t>(i));
    }
    return args;
}

BENCHMARK(BM_Transform)
    ->ArgNames({"size", "lines", "key", "path"})
    ->ArgsProduct({{0, 1}, {1, 0}, {5, 1000}, pathArgs()})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Memcpy)->ArgName("size")->DenseRange(0, 1)->Unit(benchmark::kMillisecond);
