#!/usr/bin/env bash
# The committed generated files against a fresh run of their generators, byte for byte: the
# example recordings (tools/make_examples.py) always, and the font tables (tools/make_fonts.py)
# when Debian's console fonts are installed. A difference means a generator was changed without
# running it again, or a generated file was edited by hand.
#
# usage: check_generated.sh SOURCE_ROOT
# Exit status: 0 passed, 1 failed, 77 skipped (no python3 to run the generators).
# KOVGRAPH_CONSOLE_FONTS, when set, is the folder make_fonts.py reads instead of its default.
set -uo pipefail

root=${1:?usage: check_generated.sh SOURCE_ROOT}
if [ ! -f "$root/tools/make_examples.py" ] || [ ! -f "$root/tools/make_fonts.py" ]; then
  echo "FAIL: $root is not the source root (no tools/make_examples.py or tools/make_fonts.py)"
  exit 1
fi
root=$(cd "$root" && pwd)

if ! command -v python3 >/dev/null; then
  echo "SKIP: python3 is not installed (Debian: python3), so the generators cannot run"
  exit 77
fi

work=$(mktemp -d --tmpdir kovgraph-generated.XXXXXX)
trap 'rm -rf "$work"' EXIT

checked=0
failed=0

# What differs between a committed file and its fresh copy: where, and the first lines of a diff
# (carriage returns dropped, so that the recordings' CR LF line ends do not garble the output).
show_difference() {
  local committed=$1 fresh=$2 name=$3
  echo "FAIL: $name differs from what its generator writes now"
  echo "  $(cmp "$committed" "$fresh" 2>&1 | sed "s|$committed|committed|; s|$fresh|regenerated|")"
  echo "  lines that differ: $(diff "$committed" "$fresh" | grep -c '^<') committed," \
    "$(diff "$committed" "$fresh" | grep -c '^>') regenerated; the first of them:"
  diff -u --label "committed/$name" --label "regenerated/$name" "$committed" "$fresh" \
    | tr -d '\r' | sed -n '1,30s/^/    /p'
}

# compare LABEL COMMITTED_DIR FRESH_DIR FILE...: each FILE, which must be in both folders.
compare() {
  local label=$1 committed_dir=$2 fresh_dir=$3 name
  shift 3
  for name in "$@"; do
    checked=$((checked + 1))
    if [ ! -f "$committed_dir/$name" ]; then
      echo "FAIL: $label: the generator writes $name, which is not committed"
      failed=$((failed + 1))
    elif [ ! -f "$fresh_dir/$name" ]; then
      echo "FAIL: $label: $name is committed, but the generator no longer writes it"
      failed=$((failed + 1))
    elif cmp -s "$committed_dir/$name" "$fresh_dir/$name"; then
      echo "ok: $label: $name"
    else
      show_difference "$committed_dir/$name" "$fresh_dir/$name" "$label/$name"
      failed=$((failed + 1))
    fi
  done
}

# The example recordings: every .KOV the generator writes and every one committed.
mkdir -p "$work/examples"
if ! python3 "$root/tools/make_examples.py" --out "$work/examples" >"$work/examples.log" 2>&1; then
  echo "FAIL: tools/make_examples.py failed:"
  sed 's/^/  /' "$work/examples.log"
  exit 1
fi
mapfile -t recordings < <( { cd "$root/examples" && ls -- *.KOV; cd "$work/examples" && ls -- *.KOV; } \
  2>/dev/null | sort -u)
if [ "${#recordings[@]}" -eq 0 ]; then
  echo "FAIL: no example recordings, neither committed in examples/ nor written by the generator"
  exit 1
fi
compare examples "$root/examples" "$work/examples" "${recordings[@]}"

# The font tables, when the console fonts are there to make them from. Without them make_fonts.py
# exits with 2, names the missing files and writes nothing; any other failure is a fault.
font_args=(--out "$work/fonts")
[ -n "${KOVGRAPH_CONSOLE_FONTS:-}" ] && font_args+=(--fonts "$KOVGRAPH_CONSOLE_FONTS")
python3 "$root/tools/make_fonts.py" "${font_args[@]}" >"$work/fonts.log" 2>&1
status=$?
if [ "$status" -eq 2 ] && [ ! -e "$work/fonts" ] && grep -q 'missing from' "$work/fonts.log"; then
  echo "SKIP: font tables not checked, the console fonts are not installed:"
  sed 's/^/  /' "$work/fonts.log"
elif [ "$status" -ne 0 ]; then
  echo "FAIL: tools/make_fonts.py failed (exit status $status):"
  sed 's/^/  /' "$work/fonts.log"
  checked=$((checked + 1))
  failed=$((failed + 1))
else
  compare fonts "$root/screen/fonts" "$work/fonts" FontGlyphs.cpp
fi

echo "$((checked - failed)) passed, $failed failed"
[ "$failed" -eq 0 ]
