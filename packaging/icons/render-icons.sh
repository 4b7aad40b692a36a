#!/usr/bin/env bash
# Renders the PNG sizes of the program icon from titkositas.svg (needs rsvg-convert from librsvg2-bin).
# The PNGs are committed, so a build never needs the renderer; run this after changing the SVG.
set -euo pipefail
cd "$(dirname "$0")"
for size in 16 22 24 32 48 64 128 256; do
    mkdir -p "${size}x${size}"
    rsvg-convert -w "$size" -h "$size" titkositas.svg -o "${size}x${size}/titkositas.png"
done
