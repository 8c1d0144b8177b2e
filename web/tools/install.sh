#!/usr/bin/env bash
# Installs the page's build and check tools (esbuild, ESLint, from npm at the versions of the
# committed lock) into BINARY_DIR/web-tools; a no-op when that lock is installed already.
# Usage: install.sh SOURCE_DIR BINARY_DIR
set -euo pipefail
source_dir=$1 binary_dir=$2
target=$binary_dir/web-tools
if [ -x "$target/node_modules/.bin/esbuild" ] && [ -x "$target/node_modules/.bin/eslint" ] &&
   cmp -s "$source_dir/web/tools/package-lock.json" "$target/package-lock.json"; then
  exit 0
fi
mkdir -p "$target"
cp "$source_dir/web/tools/package.json" "$source_dir/web/tools/package-lock.json" "$target/"
npm ci --prefix "$target" --no-audit --no-fund --ignore-scripts >/dev/null
