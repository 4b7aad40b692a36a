// Keeps the memory bus busy until killed: copies between two buffers far larger than any cache.
// Run beside core_bench (bench/core_bench_memory_bound.sh), it leaves the measured program a share
// of the memory bandwidth like that of a machine whose memory is slow beside its cores.

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstring>
#include <vector>

int main() {
    constexpr std::size_t kBytes = std::size_t{256} << 20;
    std::vector<char> a(kBytes, 'a');
    std::vector<char> b(kBytes, 'b');
    for (;;) {
        std::memcpy(b.data(), a.data(), kBytes);
        std::memcpy(a.data(), b.data(), kBytes);
        benchmark::DoNotOptimize(a.data()); // the copies must stay, though nothing reads them
        benchmark::ClobberMemory();
    }
}
