#!/usr/bin/env bash
# Installs the accessibility engine (axe-core, from npm, at the version of the committed lock)
# that the page's end-to-end test runs inside the page, into BINARY_DIR/web-checks.
# Usage: install_checks.sh SOURCE_DIR BINARY_DIR
set -euo pipefail
source_dir=$1 binary_dir=$2
target=$binary_dir/web-checks
if [ -f "$target/node_modules/axe-core/axe.min.js" ] &&
   cmp -s "$source_dir/tests/web/checks/package-lock.json" "$target/package-lock.json"; then
  exit 0
fi
mkdir -p "$target"
cp "$source_dir/tests/web/checks/package.json" "$source_dir/tests/web/checks/package-lock.json" "$target/"
npm ci --prefix "$target" --no-audit --no-fund --ignore-scripts >/dev/null
