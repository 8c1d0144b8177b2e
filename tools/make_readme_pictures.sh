#!/usr/bin/env bash
# Remakes the README's pictures in docs/ from the bundled examples with kovgraph-replay.
# Usage: tools/make_readme_pictures.sh [PATH-TO-kovgraph-replay]   (default: build/kovgraph-replay)
set -euo pipefail
cd "$(dirname "$0")/.."
replay=$(realpath "${1:-build/kovgraph-replay}")
shots=$(mktemp -d)
trap 'rm -rf "$shots"' EXIT

cd examples
"$replay" --out "$shots" - >/dev/null <<'SCRIPT'
shot main-screen
key Right Enter
key Enter
type fast2v
shot file-name-dialog
key Enter Y Space
key Down Down Enter
shot graph
SCRIPT
"$replay" --out "$shots" - >/dev/null <<'SCRIPT'
key Right Enter
key Down Down Enter
type 1.5
key Enter Y
type ref1v5
key Enter Y Space
key Down Enter
shot fine-scale-graph
SCRIPT
cd ..
for picture in main-screen file-name-dialog graph fine-scale-graph; do
  cp "$shots/$picture.png" "docs/$picture.png"
done
