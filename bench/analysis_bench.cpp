// Speed of key recovery: a ciphertext of 1000 letters (the window re-analyses at that size as the
// student changes the length, so it must stay well under 50 ms) and of 1 MB (the companion's target:
// under 0.2 s), collection and analysis apart, and the window's cheap calls. Times are CPU times,
// meaningful on a machine busy with other work. The language model is built before timing; its
// one-off cost, paid once per process, is measured on its own.
//   build-rel/bench/analysis_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

#include "analysis/KeyRecovery.h"
#include "analysis/LanguageModel.h"
#include "tests/common/Prose.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

const CipherSettings kHungarian{&Ring::hungarian(), false};
const CipherSettings kEnglish{&Ring::english(), true};

CipherStatistics collect(const LineList& cipher, const CipherSettings& settings) {
    CipherStatistics stats(settings);
    stats.addLines(cipher);
    return stats;
}

// state.range(0): 0 Hungarian from one, 1 English from zero.
const CipherSettings& settingsOf(const benchmark::State& state) {
    return state.range(0) == 0 ? kHungarian : kEnglish;
}

void BM_Recover1000Letters(benchmark::State& state) {
    const CipherSettings& settings = settingsOf(state);
    LanguageModel::forRing(*settings.ring);
    const MemoryLines cipher = transformed(proseExcerpt(*settings.ring, 50000, 1000), "Titkosabb", +1, settings);
    for (auto _ : state) {
        const Recovery recovery = recoverKey(collect(cipher, settings));
        benchmark::DoNotOptimize(recovery.candidates.data());
    }
    state.counters["letters"] = 1000;
}
BENCHMARK(BM_Recover1000Letters)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A sentence or two up to a paragraph, where the word search runs beside the letter counts (the
// companion's whole run on such a text must stay under 300 ms); state.range(1): letters.
void BM_RecoverShortText(benchmark::State& state) {
    const CipherSettings& settings = settingsOf(state);
    LanguageModel::forRing(*settings.ring);
    const auto letters = static_cast<std::size_t>(state.range(1));
    const MemoryLines cipher = transformed(proseExcerpt(*settings.ring, 60000, letters), "Titkosabb", +1, settings);
    for (auto _ : state) {
        const Recovery recovery = recoverKey(collect(cipher, settings));
        benchmark::DoNotOptimize(recovery.candidates.data());
    }
    state.counters["letters"] = static_cast<double>(letters);
}
BENCHMARK(BM_RecoverShortText)->ArgsProduct({{0, 1}, {30, 60, 100, 190}})->Unit(benchmark::kMillisecond);

// The window's spin box: one length analysed again from statistics already collected.
void BM_AnalyseOneLength1000Letters(benchmark::State& state) {
    LanguageModel::forRing(Ring::hungarian());
    const MemoryLines cipher = transformed(proseExcerpt(Ring::hungarian(), 50000, 1000), "Titkosabb", +1, kHungarian);
    const CipherStatistics stats = collect(cipher, kHungarian);
    for (auto _ : state) {
        const LengthAnalysis analysis = analyseLength(stats, static_cast<int>(state.range(0)));
        benchmark::DoNotOptimize(analysis.key.data());
    }
}
BENCHMARK(BM_AnalyseOneLength1000Letters)->Arg(9)->Arg(20)->Unit(benchmark::kMillisecond);

// The window's columns set by hand: the key of the choices and its score.
void BM_KeyFromColumnsAndScore(benchmark::State& state) {
    LanguageModel::forRing(Ring::hungarian());
    const MemoryLines cipher = transformed(proseExcerpt(Ring::hungarian(), 50000, 1000), "Titkosabb", +1, kHungarian);
    const CipherStatistics stats = collect(cipher, kHungarian);
    std::vector<ColumnChoice> choices = columnsOfKey(stats.ring(), "Titkosabb");
    for (auto _ : state) {
        choices[3].shift = (choices[3].shift + 1) % 35;
        const std::string key = keyFromColumns(stats.ring(), choices);
        benchmark::DoNotOptimize(scoreKey(stats, key));
    }
}
BENCHMARK(BM_KeyFromColumnsAndScore)->Unit(benchmark::kMicrosecond);

// 1 MB of ciphertext: the evaluation text read round until a megabyte is made.
const MemoryLines& megabyte() {
    static const MemoryLines cipher = [] {
        std::string plain;
        while (plain.size() < 1000000) {
            plain += proseOf(Ring::hungarian());
        }
        plain.resize(plain.rfind("\r\n", 1000000) + 2);
        return transformed(plain, "Titok\xE1s kulcs", +1, kHungarian);
    }();
    return cipher;
}

void BM_Collect1MB(benchmark::State& state) {
    const MemoryLines& cipher = megabyte();
    const std::string text = cipher.text();
    for (auto _ : state) {
        benchmark::DoNotOptimize(collect(cipher, kHungarian).letters());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_Collect1MB)->Unit(benchmark::kMillisecond);

void BM_Recover1MB(benchmark::State& state) {
    LanguageModel::forRing(Ring::hungarian());
    const MemoryLines& cipher = megabyte();
    const std::string text = cipher.text();
    for (auto _ : state) {
        const Recovery recovery = recoverKey(collect(cipher, kHungarian));
        benchmark::DoNotOptimize(recovery.candidates.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_Recover1MB)->Unit(benchmark::kMillisecond);

void BM_LanguageModelBuild(benchmark::State& state) {
    for (auto _ : state) {
        const LanguageModel model(state.range(0) == 0 ? hungarianReference() : englishReference());
        benchmark::DoNotOptimize(model.coincidenceIndex());
    }
}
BENCHMARK(BM_LanguageModelBuild)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
