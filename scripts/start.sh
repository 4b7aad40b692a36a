#!/usr/bin/env bash
# Builds the program and starts it from the project folder, where its information file lies.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Debug
cmake --build build --target vigenere
exec build/cli/vigenere --help
