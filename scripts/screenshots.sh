#!/usr/bin/env bash
# Makes the README's screenshots again (docs/screenshots/*.png) after the windows change: builds the
# screenshot maker beside the program the start command builds and runs it from the project folder
# under a virtual X display, so the windows are drawn as on a desktop, with the program's fonts.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-deps.sh xvfb xauth
cmake -S . -B build-start -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build-start --target titkositas_screenshots
mkdir -p docs/screenshots
xvfb-run -a -s "-screen 0 1280x1024x24" build-start/app/titkositas_screenshots docs/screenshots
