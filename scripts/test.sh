#!/usr/bin/env bash
# Builds everything, with any compiler warning an error, and runs every test (preset "test": build).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-deps.sh
cmake --preset test
cmake --build --preset test
ctest --preset test
