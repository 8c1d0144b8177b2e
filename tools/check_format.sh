#!/usr/bin/env bash
# The tracked C++ sources against .clang-format: fails on the first file that clang-format would
# change and shows how. With --fix it formats them in place instead.
# Tables laid out by hand are fenced with "// clang-format off" / "// clang-format on".
#
# usage: tools/check_format.sh [--fix]
# Exit status: 0 formatted (or fixed), 1 a file differs, 2 no clang-format.
set -euo pipefail
cd "$(dirname "$0")/.."

fix=0
case "${1:-}" in
  --fix) fix=1 ;;
  "") ;;
  *) echo "usage: tools/check_format.sh [--fix]" >&2; exit 2 ;;
esac

clang_format=${CLANG_FORMAT:-clang-format}
if ! command -v "$clang_format" >/dev/null; then
  echo "check_format: $clang_format is not installed (Debian: clang-format)" >&2
  exit 2
fi

# Written by their generators, whose output tests/generated checks byte for byte.
generated=(screen/fonts/FontGlyphs.cpp)

files=()
while IFS= read -r -d '' file; do
  skip=0
  for g in "${generated[@]}"; do [ "$file" = "$g" ] && skip=1; done
  [ "$skip" = 0 ] && [ -f "$file" ] && files+=("$file")
done < <(git ls-files -z -- '*.cpp' '*.h')

if [ "$fix" = 1 ]; then
  "$clang_format" -i --style=file "${files[@]}"
  echo "check_format: formatted ${#files[@]} files"
  exit 0
fi

differing=()
for file in "${files[@]}"; do
  if ! "$clang_format" --style=file --dry-run -Werror "$file" 2>/dev/null; then
    differing+=("$file")
  fi
done
if [ ${#differing[@]} -gt 0 ]; then
  for file in "${differing[@]}"; do
    echo "check_format: $file is not formatted as .clang-format says:"
    "$clang_format" --style=file "$file" | diff -u --label "$file" --label "$file (formatted)" "$file" - \
      | sed -n '1,20p' || true
  done
  echo "check_format: ${#differing[@]} of ${#files[@]} files differ; tools/check_format.sh --fix formats them"
  exit 1
fi
echo "check_format: ${#files[@]} files formatted"
