#!/usr/bin/env bash
# The 100 MB transform cases of core_bench, on every path this processor runs, beside memcpy of the
# same bytes, while memory_load copies on another core. On a machine whose memory is fast beside its
# cores the vector paths are bound by their instructions; here both they and memcpy share a bus
# that is the limit, as on a machine with slow memory, and the ratios show how each path fares there.
# memcpy is timed first and last: read the run only where both are clearly slower than without the
# load. On a virtual machine whose two processors share one core, the load takes the benchmark's
# instructions instead of its memory, and memcpy stays as fast as before.
# Usage: bench/core_bench_memory_bound.sh BUILD_DIR [REPETITIONS]   (a Release build; 5 repetitions)
set -euo pipefail
build="$(realpath "${1:?build directory}")"
repetitions="${2:-5}"

"$build/bench/memory_load" &
load=$!
trap 'kill "$load"' EXIT
sleep 1 # the load's buffers written once

"$build/bench/core_bench" --benchmark_filter='Memcpy/size:0|Transform/size:0/' \
    --benchmark_repetitions="$repetitions" --benchmark_report_aggregates_only=true
