#!/usr/bin/env bash
# Builds the browser edition, build-web/titkositas.html: the core compiled by Debian's emscripten,
# the page's TypeScript checked strictly and bundled, everything inlined into one file. Installs
# what it needs where missing: emscripten, the browsers the tests drive (with --test), Node (only
# where none is present) and the Node packages from the lockfile.
# Usage: web.sh [--test]   (--test: then run the page's browser tests against build/cli/vigenere)
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(emscripten)
[ "${1:-}" != "--test" ] || packages+=(chromium firefox-esr)
command -v node >/dev/null || packages+=(nodejs npm)
bash scripts/setup-deps.sh --only "${packages[@]}"

# Debian's emscripten finds its Node modules (acorn, for the optimiser) only through NODE_PATH.
export NODE_PATH=/usr/share/nodejs

# npm ci wipes and reinstalls: only when the lockfile changed since the last install.
stamp=web/node_modules/.installed-lockfile
if ! cmp -s web/package-lock.json "$stamp"; then
    (cd web && npm ci --no-audit --no-fund)
    cp web/package-lock.json "$stamp"
fi

mkdir -p build-web
[ -f build-web/module/build.ninja ] || emcmake cmake -S web -B build-web/module -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build-web/module
(cd web && npx tsc --noEmit -p tsconfig.json)
node web/build.mjs build-web/module/titkositas-core.js build-web/module/titkositas-lessons.js build-web/titkositas.html
echo "build-web/titkositas.html: $(stat -c %s build-web/titkositas.html) bytes"

if [ "${1:-}" = "--test" ]; then
    VIGENERE="$PWD/build/cli/vigenere" PAGE="$PWD/build-web/titkositas.html" node --test web/tests/*.test.mjs
fi
