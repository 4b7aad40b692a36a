#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and runs the whole test
# suite there, the window tests included. Left out: the bounded libFuzzer runs (the fuzz targets are
# sanitized already; their corpus replays do run here), the benchmarks and the package checks.
# Usage: sanitize.sh [build-folder]   (default build-asan, the preset "sanitize")
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-deps.sh
dir="${1:-build-asan}"

# Tests are discovered by running them at build time, so the options hold for the build as well.
export ASAN_OPTIONS="detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

cmake --preset sanitize -B "$dir"
cmake --build "$dir"
ctest --preset sanitize --test-dir "$dir"
