#!/usr/bin/env bash
# Builds the program optimised and starts it from the project folder, where its information file
# lies. The build folder is its own (preset "start": build-start), so the start and the test
# commands never reconfigure each other's build; it needs no test library.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-deps.sh
cmake --preset start
cmake --build --preset start
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display to show the window on: start it with a virtual one, xvfb-run -a build-start/app/titkositas" >&2
    exit 1
fi
exec build-start/app/titkositas
