// The keyed transform over a 100 MB Hungarian-like text, beside memcpy of the same buffer. Bytes per
// second are taken over CPU time, which stays meaningful on a machine busy with other work.

#include "core/Betusor.h"
#include "core/Vigenere.h"
#include "core/VigenereSimd.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <string>

namespace {

constexpr std::size_t kSize = 100 * 1000 * 1000;

// Words of Hungarian letters (accented ones included, roughly at their frequency), spaces,
// punctuation and CR LF line ends about every 70 bytes.
const std::string& hungarianText() {
    static const std::string text = [] {
        const std::string common = "aaaaeeeeettttllllnnnnssskkkrrrooiimmzzggdduubbvvhhjyf"
                                   "\xE1\xE1\xE9\xE9\xF3\xF6\xF5\xED\xFA\xFC\xFB";
        const std::string capitals = "AEKMSTBV\xC1\xC9\xD6";
        std::mt19937 rng(1);
        std::string t;
        t.reserve(kSize);
        std::size_t lineLength = 0;
        while (t.size() < kSize) {
            const std::size_t word = 1 + rng() % 9;
            t += rng() % 8 == 0 ? capitals[rng() % capitals.size()] : common[rng() % common.size()];
            for (std::size_t i = 1; i < word; ++i) {
                t += common[rng() % common.size()];
            }
            lineLength += word + 1;
            if (rng() % 10 == 0) {
                t += ",.!?"[rng() % 4];
            }
            if (lineLength > 70) {
                t += "\r\n";
                lineLength = 0;
            } else {
                t += ' ';
            }
        }
        t.resize(kSize);
        return t;
    }();
    return text;
}

// state.range(0): the transform path, so the portable loop and the vector one are measured alike.
void transformBench(benchmark::State& state, const char* key) {
    const auto path = static_cast<TransformPath>(state.range(0));
    if (!transformPathSupported(path)) {
        state.SkipWithError("this processor cannot run the path");
        return;
    }
    setActiveTransformPath(path);
    const std::string& in = hungarianText();
    std::string out(in.size(), '\0');
    for (auto _ : state) {
        KeyedTransform t(CipherSettings{}, key, +1);
        t.apply(in.data(), out.data(), in.size());
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(in.size()));
}

void BM_KeyedTransform_ShortKey(benchmark::State& state) {
    transformBench(state, "Titkos\xEDt\xE1s");
}
void BM_KeyedTransform_LongKey(benchmark::State& state) {
    transformBench(state, "A kulcs most egy hossz\xFA mondat, \xE9kezetekkel \xE9s \xEDr\xE1sjelekkel: "
                          "\xC1rv\xEDzt\xFBr\xF5 t\xFCk\xF6rf\xFAr\xF3g\xE9p, 1234567890.");
}

void BM_Memcpy(benchmark::State& state) {
    const std::string& in = hungarianText();
    std::string out(in.size(), '\0');
    for (auto _ : state) {
        std::memcpy(out.data(), in.data(), in.size());
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(in.size()));
}

} // namespace

BENCHMARK(BM_Memcpy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeyedTransform_ShortKey)
    ->ArgName("avx512vbmi")
    ->Arg(static_cast<int>(TransformPath::Scalar))
    ->Arg(static_cast<int>(TransformPath::Avx512Vbmi))
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeyedTransform_LongKey)
    ->ArgName("avx512vbmi")
    ->Arg(static_cast<int>(TransformPath::Scalar))
    ->Arg(static_cast<int>(TransformPath::Avx512Vbmi))
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Memcpy)->Unit(benchmark::kMillisecond);
