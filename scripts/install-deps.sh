#!/usr/bin/env bash
# Installs every Debian package that building, testing and running need.
# Quiet and quick when everything is already present; safe to run again.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  qtbase5-dev qtbase5-dev-tools
  libsdl2-dev
  libbullet-dev
  nlohmann-json3-dev
  libgtest-dev libgmock-dev
  libbenchmark-dev
  fonts-dejavu-core
)
if [ "${1:-}" = "--bench" ]; then
  packages+=(libpugixml-dev libtinyxml2-dev)
fi
# scripts/screenshots.sh runs the windows under a virtual X server.
if [ "${1:-}" = "--screenshots" ]; then
  packages+=(xvfb xauth)
fi

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed"; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
