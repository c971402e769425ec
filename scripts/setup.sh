#!/usr/bin/env bash
# Installs what Pelmar needs to build, test and run on Debian 12. Does nothing when all is there.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  clang libclang-rt-14-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  nlohmann-json3-dev libdeflate-dev
  qt6-base-dev qt6-serialport-dev qt6-svg-dev libqt6svg6-dev
  libproj-dev proj-bin
  fonts-liberation fonts-liberation2
  libxml2-utils poppler-utils desktop-file-utils gpsbabel
  xvfb xauth xdotool imagemagick x11-utils time
  dpkg-dev file lintian appstream locales
  gpsd gpsd-clients
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
