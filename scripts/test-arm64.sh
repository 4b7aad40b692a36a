#!/usr/bin/env bash
# Cross-builds the cipher core and its tests for ARM64 and runs them under qemu-user, so the NEON,
# SVE and SVE2 forms of the vector transform are tested on an x86-64 machine: qemu's processor
# offers all three, and the tests force each in turn (they fail if one is missing).
# Usage: test-arm64.sh [build-folder]   (default build-arm64)
set -euo pipefail
cd "$(dirname "$0")/.."
dir="${1:-build-arm64}"

if ! dpkg --print-foreign-architectures | grep -qx arm64; then
    as_root=()
    [ "$(id -u)" -eq 0 ] || as_root=(sudo)
    "${as_root[@]}" dpkg --add-architecture arm64
fi
bash scripts/setup-deps.sh g++-aarch64-linux-gnu qemu-user libhwy-dev:arm64 libgtest-dev:arm64

cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_COMPILE_WARNING_AS_ERROR=ON \
      -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake -DTITKOSITAS_CORE_ONLY=ON \
      -DTITKOSITAS_GUI=OFF -DTITKOSITAS_BENCH=OFF
cmake --build "$dir" --target core_tests
TITKOSITAS_REQUIRE_PATHS=NEON,SVE,SVE2 ctest --test-dir "$dir" --output-on-failure -j 2
