#!/usr/bin/env bash
# Longer fuzz runs than the few seconds of the tests: builds the libFuzzer targets with clang++
# (sanitized) in build-fuzz and runs each for the given time.
# Usage: fuzz.sh [seconds-per-target (default 600)] [target ...]
#   targets: text_lines transform cp1250 companion analysis (default: all)
# New inputs that reach new code collect in build-fuzz/work/<target>; a crash, a leak or a broken
# property stops that target and leaves the input as build-fuzz/work/<target>-crash-... .
# To take the new inputs into the committed corpus, keeping it small:
#   build-fuzz/fuzz_<target> -merge=1 fuzz/corpus/<target> build-fuzz/work/<target>
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-deps.sh
seconds="${1:-600}"
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(text_lines transform cp1250 companion analysis)

dir="$PWD/build-fuzz" # the preset's folder, absolute: the companion's target runs in a folder of its own
(cd fuzz/engine && cmake --preset fuzz && cmake --build --preset fuzz)

status=0
for t in "${targets[@]}"; do
    mkdir -p "$dir/work/$t"
    dict=()
    [ -f "fuzz/$t.dict" ] && dict=("-dict=fuzz/$t.dict")
    echo "== fuzz_$t for ${seconds}s"
    "$dir/fuzz_$t" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$dir/work/$t-" "${dict[@]}" "$dir/work/$t" "fuzz/corpus/$t" || status=1
done
exit $status
