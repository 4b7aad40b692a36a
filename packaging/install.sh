#!/usr/bin/env bash
# Builds the Debian package of the program in Release and installs it with apt-get, which pulls in
# the Qt runtime and the fonts (as root, or with sudo otherwise). Remove it with
# `apt-get remove titkositas`.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-deps.sh dpkg-dev
build=${TITKOSITAS_DEB_BUILD_DIR:-build-deb}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTITKOSITAS_BENCH=OFF
cmake --build "$build" --target titkositas vigenere
rm -f "$build"/titkositas_*.deb
(cd "$build" && cpack -G DEB)
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y "$PWD/$build"/titkositas_*.deb
