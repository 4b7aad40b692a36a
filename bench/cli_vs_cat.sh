#!/usr/bin/env bash
# `vigenere encode` of a 100 MB file with CR LF lines to a file, beside `cat in > out`: first one
# hyperfine run of each, then alternating paired runs (cat, then vigenere, RUNS times), whose ratio
# of each pair and median ratio stay meaningful on a machine busy with other work; then the
# companion's peak memory.
# Usage: bench/cli_vs_cat.sh BUILD_DIR [RUNS]   (a Release build holding cli/vigenere; RUNS 15)
set -euo pipefail
exe="$(realpath "${1:?build directory}")/cli/vigenere"
runs="${2:-15}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

line=$'\xC1rv\xEDzt\xFBr\xF5 t\xFCk\xF6rf\xFAr\xF3g\xE9p, a Vigen\xE8re-f\xE9le titkos\xEDt\xE1s gyakorl\xE1s\xE1hoz.\r'
{ yes "$line" || true; } | head -c 100000000 >"$work/in.txt" # yes ends by SIGPIPE

hyperfine --warmup 2 --runs 10 \
    --command-name cat "cat '$work/in.txt' > '$work/cat.txt'" \
    --command-name "vigenere encode" "'$exe' encode -k 'Titkos kulcs' '$work/in.txt' '$work/out.txt'"

now() { date +%s%N; }
ratios=()
for ((i = 0; i < runs; i++)); do
    t0=$(now)
    cat "$work/in.txt" >"$work/cat.txt"
    t1=$(now)
    "$exe" encode -k 'Titkos kulcs' "$work/in.txt" "$work/out.txt"
    t2=$(now)
    ratios+=("$(awk -v c=$((t1 - t0)) -v v=$((t2 - t1)) 'BEGIN { printf "%.3f", v / c }')")
done
printf '%s\n' "${ratios[@]}" | sort -n | awk '{ r[NR] = $1 } END {
    printf "vigenere encode / cat, %d alternating pairs: median %.2f (min %.2f, max %.2f)\n",
           NR, (NR % 2 ? r[(NR + 1) / 2] : (r[NR / 2] + r[NR / 2 + 1]) / 2), r[1], r[NR] }'
/usr/bin/time -f "vigenere encode peak resident: %M KiB" "$exe" encode -k 'Titkos kulcs' "$work/in.txt" "$work/out.txt"
