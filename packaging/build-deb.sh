#!/usr/bin/env bash
# Builds the Debian package in Release and prints its path: titkositas_<version>_<arch>.deb in the
# build folder build-deb (or $TITKOSITAS_DEB_BUILD_DIR), preset "package": no tests, so no test
# library needed; with the browser edition's page (scripts/web.sh) in share/titkositas/web.
# Everything else goes to standard error.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-deps.sh >&2
build=$(realpath -m "${TITKOSITAS_DEB_BUILD_DIR:-build-deb}")
bash scripts/web.sh >&2
cmake --preset package -B "$build" -DTITKOSITAS_WEB_PAGE="$PWD/build-web/titkositas.html" >&2
cmake --build "$build" --target titkositas vigenere >&2
rm -f "$build"/titkositas_*.deb
(cd "$build" && cpack -G DEB) >&2
ls "$build"/titkositas_*.deb
