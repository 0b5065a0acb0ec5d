#!/usr/bin/env bash
# Copies the notices of the libraries the product links, as their Debian packages ship them, into
# the resource bundle's data/license_texts. Run again after the packages change.
set -euo pipefail

target="$(cd "$(dirname "$0")/.." && pwd)/data/license_texts"
mkdir -p "$target"
copy() {
  cp "/usr/share/doc/$1/copyright" "$target/$2"
}
copy libsdl2-2.0-0 sdl.txt
copy libqt5core5a qt.txt
copy libbullet3.24 bullet.txt
copy nlohmann-json3-dev nlohmann_json.txt
