#!/usr/bin/env bash
# Installs what the page's end-to-end test runs (axe-core inside the page, and Lighthouse), from npm
# at the versions of the committed lock, into BINARY_DIR/web-checks.
# Usage: install_checks.sh SOURCE_DIR BINARY_DIR
set -euo pipefail
source_dir=$1 binary_dir=$2
target=$binary_dir/web-checks
if [ -f "$target/node_modules/axe-core/axe.min.js" ] && [ -x "$target/node_modules/.bin/lighthouse" ] &&
   cmp -s "$source_dir/tests/web/checks/package-lock.json" "$target/package-lock.json"; then
  exit 0
fi
mkdir -p "$target"
cp "$source_dir/tests/web/checks/package.json" "$source_dir/tests/web/checks/package-lock.json" "$target/"
npm ci --prefix "$target" --no-audit --no-fund --ignore-scripts >/dev/null
