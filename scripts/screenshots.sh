#!/bin/sh
# Pictures of the plug-in's windows as a user sees them: scripts/screenshots.sh FOLDER
# Builds the release tree (BUILD_DIR, default build/release) with the screenshot plug-in, the delivered
# plug-in with a command that saves a window as it is drawn, and runs it in the headless host on a
# virtual X server with a fresh home. Writes into FOLDER the main window, the four palettes' pop-outs,
# the preferences, the about box, the countdown, the re-simulation window and a message box of the take, and for
# every tool of the library its configuration window, input dialog and info dialog
# (TOOL-config.png, TOOL-inputs.png, TOOL-info.png).
set -eu
[ $# -eq 1 ] || { echo "usage: scripts/screenshots.sh FOLDER" >&2; exit 2; }
root=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$1"
out=$(cd "$1" && pwd)
build=$root/${BUILD_DIR:-build/release}
bash "$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DKIV_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j "${JOBS:-$(nproc)}" --target standin-host tovrin_screenshots
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/home"
cat > "$work/screenshots.host" <<SCRIPT
loadPlugin $build/examples/tovrin_screenshots.so
currentUnit -time pal
playbackOptions -min 0 -max 3
VexloShowUICmd
# The main window fills its palettes a second after it opens.
wait 1500
VexloScreenshot tools $out
VexloScreenshot main $out/main-window.png
VexloScreenshot palette $out/palette-vehicles.png vehicles
VexloScreenshot palette $out/palette-cameras.png cameras
VexloScreenshot palette $out/palette-accessories.png accessories
VexloScreenshot palette $out/palette-templates.png templates
VexloScreenshot preferences $out/preferences.png
VexloScreenshot about $out/about-box.png
dialog -picture $out/message.png
currentTime 0
VexloStartAnimationCmd
wait 500
VexloScreenshot countdown $out/countdown.png
wait 4000
VexloStopAnimationCmd
currentTime 0
VexloReSimulateCmd
VexloScreenshot resimulate $out/resimulation-window.png
VexloStopAnimationCmd
SCRIPT
# The windows draw without OpenGL; Qt's GLX integration would load Mesa's software driver, which keeps
# a 128-byte buffer the leak checker reports once the driver is unloaded at exit.
HOME="$work/home" QT_QPA_PLATFORM=xcb QT_XCB_GL_INTEGRATION=none xvfb-run -a -s "-screen 0 1600x1200x24" \
    "$build/platform/maya/standin-host" "$work/screenshots.host" >/dev/null
echo "pictures of the windows in $out"
