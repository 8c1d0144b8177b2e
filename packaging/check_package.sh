#!/usr/bin/env bash
# packaging/check_package.sh BUILD_DIR
#
# Makes the Debian package of a configured and built tree and checks it with the tools that
# define the conventions it follows: lintian (no error and no warning allowed), and, on the
# unpacked package, desktop-file-validate, appstreamcli, update-mime-database and groff for
# the desktop entry, the AppStream metainfo, the MIME type and the manual pages.
#
# Exit status: 0 when every check passes, 1 when one fails, 2 for a wrong command line,
# 77 when a tool is missing (the test is then skipped, not failed), unless
# KOVGRAPH_REQUIRE_PACKAGE_CHECKS=1 (as CI sets it): then a missing tool fails.
set -euo pipefail

if [ $# -ne 1 ] || [ ! -f "$1/CPackConfig.cmake" ]; then
  echo "usage: $0 BUILD_DIR (a configured and built kovgraph tree)" >&2
  exit 2
fi
build_dir=$(cd "$1" && pwd)

declare -A tool_package=(
  [cpack]=cmake [dpkg-deb]=dpkg [dpkg-shlibdeps]=dpkg-dev [lintian]=lintian
  [desktop-file-validate]=desktop-file-utils [appstreamcli]=appstream
  [update-mime-database]=shared-mime-info [groff]=groff-base
)
missing=()
for tool in "${!tool_package[@]}"; do
  command -v "$tool" >/dev/null 2>&1 || missing+=("$tool (Debian package ${tool_package[$tool]})")
done
if [ ${#missing[@]} -gt 0 ]; then
  list=$(printf '%s, ' "${missing[@]}")
  if [ "${KOVGRAPH_REQUIRE_PACKAGE_CHECKS:-0}" = 1 ]; then
    echo "check_package.sh: FAIL: missing ${list%, }" >&2
    exit 1
  fi
  echo "check_package.sh: skipped: missing ${list%, }" >&2
  exit 77
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
# A PNG's width and height: the big-endian 32-bit words at bytes 16 and 20.
png_size() {
  local b
  read -r -a b <<<"$(od -An -tu1 -j16 -N8 "$1")"
  echo "$(((b[0] << 24) | (b[1] << 16) | (b[2] << 8) | b[3])) $(((b[4] << 24) | (b[5] << 16) | (b[6] << 8) | b[7]))"
}
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# The package goes to a folder of its own, so that runs in parallel and older packages in the
# build tree do not get in the way.
echo "== cpack"
if ! cpack --config "$build_dir/CPackConfig.cmake" -G DEB -B "$work/cpack" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log" >&2
  fail "cpack could not make the package"
  exit 1
fi
debs=("$work"/cpack/*.deb)
if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
  fail "cpack made ${#debs[@]} packages instead of one"
  exit 1
fi
deb=${debs[0]}
echo "${deb##*/}"

echo "== lintian"
# Informational tags are shown but allowed; errors and warnings fail (exit status 2), and so
# does lintian itself failing (1).
status=0
lintian --tag-display-limit 0 --display-info --fail-on error,warning "$deb" \
  >"$work/lintian.log" 2>"$work/lintian.err" || status=$?
grep -v 'running with root privileges' "$work/lintian.err" >&2 || true
cat "$work/lintian.log"
case $status in
  0) ;;
  2) fail "lintian reports errors or warnings" ;;
  *) fail "lintian could not check the package (status $status)" ;;
esac
# Belt and braces: a tag line of either kind fails even if the exit status said otherwise.
if [ "$status" -eq 0 ] && grep -q '^[EW]: ' "$work/lintian.log"; then
  fail "lintian reports errors or warnings"
fi

root="$work/root"
dpkg-deb -x "$deb" "$root"
share="$root/usr/share"

echo "== documentation and examples"
# What the README promises: under /usr/share/doc/kovgraph itself, the licences and the changelog;
# under /usr/share/kovgraph/examples, where the window opens with nothing else to show, every
# example recording of the source tree, unchanged.
doc="$share/doc/kovgraph"
for file in README.md copyright changelog.gz; do
  [ -f "$doc/$file" ] || fail "no $file in /usr/share/doc/kovgraph"
done
examples="$share/kovgraph/examples"
source_root=$(cd "$(dirname "$0")/.." && pwd)
for example in "$source_root"/examples/*.KOV; do
  name=${example##*/}
  if ! cmp -s "$example" "$examples/$name"; then
    fail "the example $name is missing from /usr/share/kovgraph/examples or differs"
  fi
done
echo "$(ls "$examples" | wc -l) examples, README.md, copyright, changelog.gz"

echo "== manual pages"
pages=("$share"/man/man1/*.1.gz)
[ -f "${pages[0]}" ] || fail "no manual page in the package"
for page in "${pages[@]}"; do
  [ -f "$page" ] || continue
  # -ww: every warning; -z: no output but the diagnostics.
  if ! messages=$(gzip -dc "$page" | LC_ALL=C.UTF-8 groff -t -man -Tutf8 -ww -z 2>&1) || [ -n "$messages" ]; then
    printf '%s\n' "$messages" >&2
    fail "groff warns about ${page##*/}"
  else
    echo "${page##*/}: no warnings"
  fi
done

desktops=("$share"/applications/*.desktop)
if [ ! -f "${desktops[0]}" ]; then
  # A tree configured with -DKOVGRAPH_WINDOW=OFF has no window program to integrate.
  echo "== no desktop entry in the package (built without the window): desktop checks skipped"
else
  echo "== desktop-file-validate"
  for desktop in "${desktops[@]}"; do
    # Clean means silent: its hints (such as a second main category) fail too.
    if ! out=$(desktop-file-validate "$desktop" 2>&1) || [ -n "$out" ]; then
      printf '%s\n' "$out" >&2
      fail "desktop-file-validate: ${desktop##*/}"
    else
      echo "${desktop##*/}: valid"
    fi
  done

  echo "== appstreamcli validate"
  metainfos=("$share"/metainfo/*.metainfo.xml)
  [ -f "${metainfos[0]}" ] || fail "no AppStream metainfo beside the desktop entry"
  for metainfo in "${metainfos[@]}"; do
    [ -f "$metainfo" ] || continue
    # --strict fails on anything above a pedantic hint.
    appstreamcli validate --no-net --strict --pedantic "$metainfo" || fail "appstreamcli validate: ${metainfo##*/}"
    id=$(sed -n 's:.*<id>\(.*\)</id>.*:\1:p' "$metainfo" | head -n 1)
    [ -f "$share/applications/$id.desktop" ] || fail "no desktop entry named after the component id $id"
  done
  # The installed tree as a whole: the metainfo's launchable found, the icon and desktop entry.
  appstreamcli validate-tree --no-net --strict --pedantic "$root" || fail "appstreamcli validate-tree"

  echo "== icons and MIME type"
  for desktop in "${desktops[@]}"; do
    icon=$(sed -n 's/^Icon=//p' "$desktop")
    [ -f "$share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "no scalable icon $icon.svg"
    for size in 16 24 32 48 64 128 256; do
      png="$share/icons/hicolor/${size}x${size}/apps/$icon.png"
      if [ ! -f "$png" ]; then
        fail "no ${size}x${size} icon $icon.png"
      elif [ "$(png_size "$png")" != "$size $size" ]; then
        fail "${size}x${size}/apps/$icon.png is not $size by $size pixels"
      fi
    done
  done
  # Build a MIME database of the system's types and the package's, as update-mime-database
  # does on installation, and check that the types the desktop entry opens are known, with
  # their globs.
  mkdir -p "$work/mime/packages"
  cp "$share"/mime/packages/*.xml "$work/mime/packages/"
  [ -f /usr/share/mime/packages/freedesktop.org.xml ] \
    && cp /usr/share/mime/packages/freedesktop.org.xml "$work/mime/packages/"
  if ! update-mime-database "$work/mime" >"$work/mime.log" 2>&1 || grep -qi 'warn\|error' "$work/mime.log"; then
    cat "$work/mime.log" >&2
    fail "update-mime-database rejects the package's MIME types"
  fi
  for desktop in "${desktops[@]}"; do
    IFS=';' read -r -a types <<<"$(sed -n 's/^MimeType=//p' "$desktop")"
    for type in "${types[@]}"; do
      [ -n "$type" ] || continue
      if grep -q "^$type\$" "$work/mime/types" && grep -q ":$type:" "$work/mime/globs2"; then
        echo "$type: $(grep ":$type:" "$work/mime/globs2" | cut -d: -f3 | paste -sd' ')"
      else
        fail "the desktop entry opens $type, which the package's MIME types do not define with a glob"
      fi
    done
  done
  # Each of the package's types has its file-type icon, under the name the MIME database gives
  # it, in every size and as SVG.
  while read -r type; do
    icon=$(awk -F: -v t="$type" '$1 == t { print $2 }' "$work/mime/icons")
    [ -n "$icon" ] || icon=${type/\//-}
    [ -f "$share/icons/hicolor/scalable/mimetypes/$icon.svg" ] || fail "no scalable file-type icon $icon.svg for $type"
    for size in 16 24 32 48 64 128 256; do
      png="$share/icons/hicolor/${size}x${size}/mimetypes/$icon.png"
      [ -f "$png" ] && [ "$(png_size "$png")" = "$size $size" ] || fail "no ${size}x${size} file-type icon $icon.png"
    done
    echo "$type: file-type icon $icon"
  done < <(sed -n 's/.*<mime-type type="\([^"]*\)".*/\1/p' "$share"/mime/packages/*.xml)

  echo "== thumbnailer"
  # The entry file managers read: every key they need, a program the package installs, and the
  # package's types.
  entries=("$share"/thumbnailers/*.thumbnailer)
  if [ ! -f "${entries[0]}" ]; then
    fail "no thumbnailer entry in /usr/share/thumbnailers"
  else
    for entry in "${entries[@]}"; do
      [ "$(head -n 1 "$entry")" = "[Thumbnailer Entry]" ] || fail "${entry##*/}: no [Thumbnailer Entry] group"
      exec_line=$(sed -n 's/^Exec=//p' "$entry")
      program=${exec_line%% *}
      [ -x "$root/usr/bin/$program" ] || fail "${entry##*/}: Exec names $program, which is not in /usr/bin"
      for code in %s %i %o; do
        [[ " $exec_line " == *" $code "* ]] || fail "${entry##*/}: Exec lacks $code"
      done
      IFS=';' read -r -a types <<<"$(sed -n 's/^MimeType=//p' "$entry")"
      for type in "${types[@]}"; do
        grep -q "^$type\$" "$work/mime/types" || fail "${entry##*/}: $type is no type of the package"
      done
      echo "${entry##*/}: $exec_line for ${types[*]}"
    done
  fi
fi

if [ "$failures" -ne 0 ]; then
  echo "check_package.sh: $failures check(s) failed" >&2
  exit 1
fi
echo "check_package.sh: all checks passed"
