#!/bin/sh
# Runs the four-wheeler's example take: run.sh STANDIN_HOST PLUGIN TAKE_REPORT OUT_FOLDER
# PLUGIN is the example plug-in, which tells the script when a take has ended. The host runs with a
# home of its own in OUT_FOLDER holding the example's per-user input profile and settings, saves the
# recorded scene in OUT_FOLDER/take.json and writes what it prints into OUT_FOLDER/host.log;
# TAKE_REPORT then prints the summary and writes keys.txt and top-view.png beside the scene. The run
# fails when a step of the example does not hold.
set -eu
host=$1
plugin=$2
report=$3
out=$4
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$out"
mkdir -p "$out"
cp -R "$here/home" "$out/home"
sed -e "s|@PLUGIN@|$plugin|" -e "s|@SCENE@|$here/scene.json|" -e "s|@OUT@|$out|" "$here/take.host" > "$out/take.host"
# The body's and the wheels' places at every frame of the range (0 to 5 s at 24 frames a second).
for node in body:CarBodyMesh wheel_FL:WheelMesh_FL wheel_FR:WheelMesh_FR wheel_BL:WheelMesh_BL wheel_BR:WheelMesh_BR; do
    echo "echo @track ${node%%:*}"
    awk -v node="_4ZezevozOzo_01_${node#*:}Transform" \
        'BEGIN { for (frame = 0; frame <= 120; ++frame) printf "getAttr %s.worldMatrix -time %.17g\n", node, frame / 24 }'
done >> "$out/take.host"
echo "Running the four-wheeler's example take in the headless host..."
HOME="$out/home" QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} "$host" "$out/take.host" > "$out/host.log"
# Qt wants a private runtime folder; the report gets one in the output folder when the session has none.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    XDG_RUNTIME_DIR="$out/runtime"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    export XDG_RUNTIME_DIR
fi
"$report" "$out"
