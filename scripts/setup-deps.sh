#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only those that are missing:
# the compilers, Qt and its Hungarian catalogue, Highway, the test and benchmark libraries, fonts,
# clang for the fuzzers, the validators the package checks use, gettext and locales for the
# companion's catalogues and its Hungarian tests, hyperfine for the companion benchmark, python3 for
# the check of the build folders, and poppler-utils for reading back the printed pages in the window
# tests.
# Usage: setup-deps.sh [extra-package ...]
#        setup-deps.sh --only package ...   (just these, as the browser edition's build asks)
set -euo pipefail

if [ "${1:-}" = "--only" ]; then
    shift
    packages=("$@")
else
packages=(cmake ninja-build g++ pkg-config
          qt6-base-dev qt6-base-dev-tools qt6-charts-dev libqt6opengl6-dev qt6-svg-dev
          qt6-translations-l10n
          libgtest-dev libbenchmark-dev libcli11-dev libhwy-dev
          fonts-liberation fonts-urw-base35
          clang libclang-rt-14-dev
          desktop-file-utils appstream groff-base dpkg-dev
          gettext locales hyperfine python3 poppler-utils "$@")
fi

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -q
"${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
