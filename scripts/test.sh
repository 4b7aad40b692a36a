#!/usr/bin/env bash
# Builds everything, with any compiler warning an error, and runs every test (preset "test": build),
# then builds the browser edition and runs its browser tests against the companion just built.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-deps.sh
cmake --preset test
cmake --build --preset test
ctest --preset test
bash scripts/web.sh --test
