#!/usr/bin/env bash
# Builds the program and starts it from the project folder, where its information file lies.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Debug
cmake --build build --target titkositas
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display to show the window on: start it with a virtual one, xvfb-run -a build/app/titkositas" >&2
    exit 1
fi
exec build/app/titkositas
