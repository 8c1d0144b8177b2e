#!/usr/bin/env bash
# The browser page end to end: builds it with emscripten (in BINARY_DIR/web-build, incrementally)
# and drives it in headless Chromium against kovgraph-replay. Exit 77 (skipped) with the reason
# when emscripten, Chromium, chromedriver, ImageMagick, npm, rsvg-convert or brotli is missing.
# Usage: web_test.sh SOURCE_DIR BINARY_DIR REPLAY
set -euo pipefail
source_dir=$1 binary_dir=$2 replay=$3

for tool in emcmake chromium chromedriver compare identify npm rsvg-convert brotli; do
  if ! command -v "$tool" >/dev/null; then
    echo "skipped: $tool is missing (tools/bootstrap.sh installs it)"
    exit 77
  fi
done

web_build=$binary_dir/web-build
if [ ! -f "$web_build/CMakeCache.txt" ]; then
  emcmake cmake -S "$source_dir" -B "$web_build" -DKOVGRAPH_WEB=ON -DCMAKE_BUILD_TYPE=Release \
    -DKOVGRAPH_WERROR="${KOVGRAPH_WERROR:-OFF}" >/dev/null
fi
cmake --build "$web_build" -j"${KOVGRAPH_JOBS:-8}" >/dev/null
# The same source builds the same files: linked again, nothing changes (no update is offered).
digests() { (cd "$web_build/web" && find . -type f ! -path "./CMakeFiles/*" ! -name "*.cmake" ! -name Makefile -print0 |
  sort -z | xargs -0 sha256sum); }
before=$(digests)
rm "$web_build/web/kovgraph.js"
cmake --build "$web_build" -j"${KOVGRAPH_JOBS:-8}" >/dev/null
if [ "$(digests)" != "$before" ]; then
  echo "FAILED: linked again from the same source, the page's files differ:"
  diff <(echo "$before") <(digests) || true
  exit 1
fi
# axe-core and Lighthouse, as tools/bootstrap.sh installs them (a no-op once they are there).
"$source_dir/tests/web/install_checks.sh" "$source_dir" "$binary_dir"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 "$source_dir/tests/web/drive_page.py" "$web_build/web" "$replay" "$source_dir/examples" "$work" \
  "$binary_dir/web-checks/node_modules/axe-core/axe.min.js" "$binary_dir/web-checks/node_modules/.bin/lighthouse"
