#!/usr/bin/env bash
# Installs what building, running and testing Zorvatel need (Debian 12, as root).
set -euo pipefail

packages=(
  cmake make g++ clang libclang-rt-14-dev pkg-config
  qt6-base-dev qt6-translations-l10n libxcb1-dev libxcb-damage0-dev libxcb-xtest0-dev
  libtomlplusplus-dev libgif-dev libgtest-dev libgmock-dev libbenchmark-dev
  fonts-arphic-uming python3-fonttools
  xvfb openbox xdotool xclip x11-utils wmctrl imagemagick
  binutils-mingw-w64-i686 valgrind
)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
