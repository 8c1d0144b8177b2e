#!/usr/bin/env bash
# Installs what kovgraph needs on a Debian machine (only what is missing) and builds it in build/.
set -euo pipefail
cd "$(dirname "$0")/.."

# console-setup-linux holds the VGA fonts the font tables are made from, for the check that the
# committed tables are what tools/make_fonts.py makes. emscripten builds the browser page, which
# its test drives in chromium through chromium-driver; nodejs brings npm for the test's
# accessibility engine. The last line is for the check of the Debian package: dpkg-shlibdeps
# for its dependencies, and the tools that judge its contents.
# The window's test runs with and without a window manager (openbox) and asks the X server
# questions through xprop and xwininfo (x11-utils). The icons are rendered from their SVGs with
# rsvg-convert (librsvg2-bin), and the thumbnailer's benchmark times it beside the desktop's
# own PNG thumbnailer (libgdk-pixbuf2.0-bin). kovgraph-replay --figure draws PDF and PNG figures
# through cairo (libcairo2-dev) in DejaVu Sans (fonts-dejavu-core); its test reads the PDF back
# with pdfinfo, pdftotext and pdffonts (poppler-utils). clang-tidy checks the sources in CI
# (tools/check_tidy.sh). The page's files get brotli forms beside them (brotli). Ctrl+O asks the
# desktop's file chooser through the XDG desktop portal on D-Bus (libdbus-1-dev; dbus for the
# test's own session bus), whose test also runs it against the desktop's own portal and its GTK
# chooser (xdg-desktop-portal, xdg-desktop-portal-gtk). bench/floors.sh times the window from the X
# server's side: its probe presses keys through XTest and watches the drawing through Damage
# (libxtst-dev, libxdamage-dev).
packages=(g++ clang clang-tidy cmake make pkg-config python3 libsdl2-dev libpng-dev libgtest-dev libbenchmark-dev
          libclang-rt-dev libx11-dev xvfb xdotool x11-apps x11-utils openbox imagemagick gnuplot-nox
          console-setup-linux librsvg2-bin libgdk-pixbuf2.0-bin libcairo2-dev fonts-dejavu-core poppler-utils
          libxtst-dev libxdamage-dev
          emscripten chromium chromium-driver nodejs brotli
          dpkg-dev lintian desktop-file-utils appstream shared-mime-info groff-base libdbus-1-dev dbus
          xdg-desktop-portal xdg-desktop-portal-gtk)
missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed" || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo=sudo
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The browser page's test runs the accessibility engine axe-core inside the page, and Lighthouse;
# npm installs them at the versions tests/web/checks/package-lock.json fixes.
tests/web/install_checks.sh . build
# The page's script is bundled by esbuild and checked by ESLint, both from npm at the versions
# web/tools/package-lock.json fixes (the page's build also installs them when missing).
web/tools/install.sh . build

# KOVGRAPH_WERROR=ON in the environment (as CI sets it) makes every warning an error.
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKOVGRAPH_WERROR="${KOVGRAPH_WERROR:-OFF}"
cmake --build build -j"$(nproc)"
