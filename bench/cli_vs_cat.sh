#!/usr/bin/env bash
# `vigenere encode` of a 100 MB file to a file, beside `cat in > out`, in one hyperfine run.
# Usage: bench/cli_vs_cat.sh BUILD_DIR   (a Release build holding cli/vigenere)
set -euo pipefail
exe="$(realpath "${1:?build directory}")/cli/vigenere"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

line=$'\xC1rv\xEDzt\xFBr\xF5 t\xFCk\xF6rf\xFAr\xF3g\xE9p, a Vigen\xE8re-f\xE9le titkos\xEDt\xE1s gyakorl\xE1s\xE1hoz.\r'
{ yes "$line" || true; } | head -c 100000000 >"$work/in.txt" # yes ends by SIGPIPE

hyperfine --warmup 2 --runs 10 \
    --command-name cat "cat '$work/in.txt' > '$work/cat.txt'" \
    --command-name "vigenere encode" "'$exe' encode -k 'Titkos kulcs' '$work/in.txt' '$work/out.txt'"
/usr/bin/time -f "vigenere encode peak resident: %M KiB" "$exe" encode -k 'Titkos kulcs' "$work/in.txt" "$work/out.txt"
