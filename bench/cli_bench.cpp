// The companion's streamed pipeline and the letter counting, in memory (no files): the line
// splitting and transform through one reused buffer beside memcpy, decoding UTF-8 input, and
// counting a 5 MB text.
#include "cli/LineStream.h"
#include "core/Betusor.h"
#include "core/Cp1250.h"
#include "core/MemoryLines.h"
#include "core/Utf8Decoder.h"
#include "core/Vigenere.h"
#include "stats/BetuGyakorisag.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

namespace {

// Hungarian prose-like Windows-1250 text with CR LF line ends.
std::string hungarianText(std::size_t size) {
    const std::string line =
        "\xC1rv\xEDzt\xFBr\xF5 t\xFCk\xF6rf\xFAr\xF3g\xE9p, a Vigen\xE8re-f\xE9le titkos\xEDt\xE1s "
        "gyakorl\xE1s\xE1hoz: Kiss \xC9va \xE9s Nagy \xD6"
        "d\xF6n.\r\n";
    std::string text;
    text.reserve(size + line.size());
    while (text.size() < size)
        text += line;
    text.resize(size);
    return text;
}

constexpr std::size_t Piece = std::size_t{1} << 17; // as the companion reads

void BM_StreamEncode100MB(benchmark::State& state) {
    const std::string text = hungarianText(100u << 20);
    std::string out;
    out.reserve(2 * Piece + 16);
    for (auto _ : state) {
        KeyedTransform transform(CipherSettings{}, "Titkos kulcs", +1);
        LineStream stream(&transform, "\r\n");
        for (std::size_t at = 0; at < text.size(); at += Piece) {
            out.clear();
            stream.feed(std::string_view(text).substr(at, Piece), out);
            benchmark::DoNotOptimize(out.data());
        }
        stream.finish(out);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_StreamEncode100MB)->Unit(benchmark::kMillisecond);

void BM_Memcpy100MBInPieces(benchmark::State& state) {
    const std::string text = hungarianText(100u << 20);
    std::string out(Piece, '\0');
    for (auto _ : state) {
        for (std::size_t at = 0; at < text.size(); at += Piece) {
            std::memcpy(out.data(), text.data() + at, std::min(Piece, text.size() - at));
            benchmark::DoNotOptimize(out.data());
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_Memcpy100MBInPieces)->Unit(benchmark::kMillisecond);

// --utf8 input as the companion reads it: pieces of a read's size, characters split across pieces.
void BM_Utf8Decode100MB(benchmark::State& state) {
    const std::string text = cp1250ToUtf8(hungarianText(100u << 20));
    std::string out;
    for (auto _ : state) {
        Utf8Decoder decoder;
        for (std::size_t at = 0; at < text.size(); at += Piece) {
            const bool last = at + Piece >= text.size();
            if (!decoder.decode(std::string_view(text).substr(at, Piece), last, out))
                state.SkipWithError("decoding failed");
            benchmark::DoNotOptimize(out.data());
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_Utf8Decode100MB)->Unit(benchmark::kMillisecond);

void BM_Szamlal5MBLines(benchmark::State& state) {
    const MemoryLines lines(hungarianText(5u << 20));
    TBetuGyakorisag table{};
    for (auto _ : state) {
        Szamlal(lines, table);
        benchmark::DoNotOptimize(table.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * (5u << 20)));
}
BENCHMARK(BM_Szamlal5MBLines)->Unit(benchmark::kMillisecond);

void BM_SzamlalHozza5MB(benchmark::State& state) {
    const std::string text = hungarianText(5u << 20);
    TBetuGyakorisag table{};
    for (auto _ : state) {
        Nullaz(table);
        SzamlalHozza(text, table);
        benchmark::DoNotOptimize(table.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_SzamlalHozza5MB)->Unit(benchmark::kMillisecond);

} // namespace
