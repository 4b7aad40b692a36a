#!/usr/bin/env bash
# The tree's C++ checks as CI runs them: the formatting (clang-format, .clang-format) and the agreed
# clang-tidy checks (.clang-tidy) over every C++ file of the tree; any finding fails. Installs both
# tools from Debian 12 when they are missing. clang-tidy reads the compile commands of the preset
# "lint" (build-lint: Release, so the benchmarks are in it too); only Qt's generated code is built
# there, nothing is compiled.
# Usage: lint.sh [format|tidy] [file ...]   (default: both, over every tracked .cpp and .h)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-deps.sh clang-format clang-tidy
root=$PWD

what=all
case "${1:-}" in format | tidy) what=$1; shift ;; esac
if [ $# -gt 0 ]; then
    files=("$@")
else
    mapfile -t files < <(git ls-files '*.cpp' '*.h')
fi

status=0
if [ "$what" != tidy ]; then
    echo "== clang-format"
    clang-format --dry-run --Werror "${files[@]}" || status=1
fi

if [ "$what" != format ]; then
    echo "== clang-tidy"
    cmake --preset lint >/dev/null
    # The windows' generated code (moc, uic, resources) that the sources include.
    mapfile -t generated < <(ninja -C build-lint -t targets all | grep -o '^[A-Za-z0-9_]*_autogen:' | tr -d :)
    [ ${#generated[@]} -eq 0 ] || cmake --build build-lint --target "${generated[@]}" >/dev/null
    # The browser edition's bridge (web/) is built by emscripten alone: its embind headers are not
    # on the native compiler's path, so the native compile commands have no entry for it.
    sources=()
    for f in "${files[@]}"; do
        case "$f" in web/*) ;; *.cpp) sources+=("$root/$f") ;; esac
    done
    # Headers are checked through the sources that include them; fuzz/engine has no commands here
    # (its targets' code is the replays', which are).
    run-clang-tidy -quiet -p build-lint -j "$(nproc)" \
        -header-filter="^$root/(core|stats|analysis|explain|cli|ui|app|tests|bench|fuzz)/" \
        "${sources[@]/#/^}" >build-lint/clang-tidy.log 2>&1 || status=1
    grep -E '(warning|error):' build-lint/clang-tidy.log | sort -u || true
    grep -qE '(warning|error):' build-lint/clang-tidy.log && status=1
fi
exit $status
