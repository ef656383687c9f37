#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need, when missing; with
# --bench also those only `make bench` needs (its FLTK baseline, callgrind, a session bus).
set -euo pipefail
PACKAGES=(cmake ninja-build g++ clang pkg-config make libgtest-dev libgmock-dev libbenchmark-dev
          libsdl2-dev libfreetype-dev libfontconfig-dev fonts-liberation libpng-dev
          xvfb xdotool xclip openbox twm i3-wm x11-utils x11-xkb-utils x11-xserver-utils wmctrl python3 imagemagick libclang-rt-14-dev locales)
[ "${1:-}" = --bench ] && PACKAGES+=(libfltk1.3-dev valgrind time dbus-daemon)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
