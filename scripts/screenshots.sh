#!/bin/sh
# Pictures of the plug-in's windows as a user sees them: scripts/screenshots.sh FOLDER
# Builds the release tree (BUILD_DIR, default build/release) with the screenshot plug-in, the delivered
# plug-in with a command that saves a window as it is drawn, and runs it in the headless host on a
# virtual X server with a fresh home. Writes main-window.png, configuration-window.png,
# input-dialog.png, preferences.png and about-box.png into FOLDER; the configuration window and the
# input dialog show a four-wheeler.
set -eu
[ $# -eq 1 ] || { echo "usage: scripts/screenshots.sh FOLDER" >&2; exit 2; }
root=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$1"
out=$(cd "$1" && pwd)
build=$root/${BUILD_DIR:-build/release}
bash "$root/scripts/install-deps.sh"
bash "$root/scripts/install-deps.sh" --screenshots
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DKIV_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j "${JOBS:-$(nproc)}" --target standin-host tovrin_screenshots
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/home"
cat > "$work/screenshots.host" <<SCRIPT
loadPlugin $build/examples/tovrin_screenshots.so
VexloCreate4ZezevozOzoCmd
VexloShowUICmd
# The main window fills its palettes a second after it opens.
wait 1500
VexloScreenshot main $out/main-window.png
VexloScreenshot config $out/configuration-window.png
VexloScreenshot inputs $out/input-dialog.png
VexloScreenshot preferences $out/preferences.png
VexloScreenshot about $out/about-box.png
SCRIPT
# The windows draw without OpenGL; Qt's GLX integration would load Mesa's software driver, which keeps
# a 128-byte buffer the leak checker reports once the driver is unloaded at exit.
HOME="$work/home" QT_QPA_PLATFORM=xcb QT_XCB_GL_INTEGRATION=none xvfb-run -a -s "-screen 0 1600x1200x24" \
    "$build/platform/maya/standin-host" "$work/screenshots.host" >/dev/null
echo "pictures of the windows in $out"
