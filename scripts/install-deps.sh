#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need.
set -euo pipefail
packages=(
  build-essential cmake g++ qt6-base-dev qt6-base-dev-tools qt6-charts-dev libgl-dev
  qt6-qpa-plugins fonts-dejavu-core fonts-ipafont-gothic
  xvfb xdotool imagemagick x11-utils libx11-dev openbox
  dpkg-dev file
  lintian appstream desktop-file-utils man-db
  at-spi2-core python3-pyatspi dbus
  clang libclang-rt-14-dev
  valgrind
  qt6-speech-dev qt6-declarative-dev qt6-speech-speechd-plugin
  speech-dispatcher speech-dispatcher-espeak-ng espeak-ng sox
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y "${missing[@]}"
fi
