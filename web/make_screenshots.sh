#!/usr/bin/env bash
# Makes the install dialog's screenshots (web/screenshots/) with kovgraph-replay from the examples:
# the main menu and the graph of FAST2V. Run again when those screens change.
# Usage: make_screenshots.sh REPLAY
set -euo pipefail
replay=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cd "$here/../examples"
printf 'shot main-menu\nkey Right Enter Enter\ntype fast2v\nkey Enter Y Space Down Down Enter\nshot graph\n' |
  "$replay" --out "$out" - >/dev/null
cp "$out/main-menu.png" "$out/graph.png" "$here/screenshots/"
