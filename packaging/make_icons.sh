#!/usr/bin/env bash
# Renders the hicolor PNGs of kovgraph's icon and of a recording's file-type icon from their
# hand-written SVGs. The PNGs are committed, so building does not need librsvg; run this again
# after changing an SVG in icons/. Needs rsvg-convert (Debian: librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")/icons"
for icon in kovgraph application-x-kovalentometer-recording; do
  for size in 16 24 32 48 64 128 256; do
    mkdir -p "${size}x${size}"
    rsvg-convert --width "$size" --height "$size" --output "${size}x${size}/$icon.png" "$icon.svg"
  done
done
