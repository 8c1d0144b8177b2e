#!/usr/bin/env bash
# Checks the page's scripts with ESLint (installed by install.sh into BINARY_DIR/web-tools); any
# warning fails.
# Usage: lint.sh SOURCE_DIR BINARY_DIR
set -euo pipefail
source_dir=$(cd "$1" && pwd) binary_dir=$(cd "$2" && pwd)
"$source_dir/web/tools/install.sh" "$source_dir" "$binary_dir"
tools=$binary_dir/web-tools
# Beside its node_modules, so that the configuration finds @eslint/js.
cp "$source_dir/web/tools/eslint.config.mjs" "$tools/eslint.config.mjs"
cd "$source_dir"
"$tools/node_modules/.bin/eslint" --config "$tools/eslint.config.mjs" --max-warnings 0 web/src tests/web/page_probes.js
