#!/usr/bin/env bash
# Installs every Debian package that building, testing and running need.
# Quiet and quick when everything is already present; safe to run again.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  clang
  qtbase5-dev qtbase5-dev-tools
  libsdl2-dev
  libbullet-dev
  nlohmann-json3-dev
  libgtest-dev libgmock-dev
  libbenchmark-dev
  fonts-dejavu-core
  # the windows are also tested, and pictured, on a virtual X server
  xvfb xauth
)
if [ "${1:-}" = "--bench" ]; then
  packages+=(libpugixml-dev libtinyxml2-dev)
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

# Another package manager (an unattended upgrade, a second install) may hold apt's locks for a
# while: wait for it, a bounded time, instead of failing at once. Other failures end the script.
# apt speaks English here, so that its lock message is recognised whatever the user's language.
lock_wait_seconds=600
apt_get() {
  local waited=0 output
  until output=$("${sudo_cmd[@]}" env LC_ALL=C apt-get "$@" 2>&1); do
    if ! grep -q "Could not get lock" <<<"$output" || [ "$waited" -ge "$lock_wait_seconds" ]; then
      printf '%s\n' "$output" >&2
      return 1
    fi
    [ "$waited" -eq 0 ] && echo "Waiting for another package manager to release its lock" >&2
    sleep 5
    waited=$((waited + 5))
  done
}

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt_get update -qq
apt_get install -y -qq --no-install-recommends "${missing[@]}"
