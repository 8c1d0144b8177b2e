#!/usr/bin/env bash
# Renders the hicolor PNGs of kovgraph's icon from the hand-written SVG. The PNGs are committed,
# so building does not need librsvg; run this again after changing icons/kovgraph.svg.
# Needs rsvg-convert (Debian: librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")/icons"
for size in 16 32 48 64 128 256; do
  mkdir -p "${size}x${size}"
  rsvg-convert --width "$size" --height "$size" --output "${size}x${size}/kovgraph.png" kovgraph.svg
done
