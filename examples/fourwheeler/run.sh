#!/bin/sh
# Runs the four-wheeler's example take: run.sh STANDIN_HOST PLUGIN OUT_FOLDER
# PLUGIN is the example plug-in, which tells the script when a take has ended. The host runs with a
# home of its own in OUT_FOLDER holding the example's per-user input profile and settings, and leaves
# the recorded scene in OUT_FOLDER/take.json.
set -eu
host=$1
plugin=$2
out=$3
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$out"
mkdir -p "$out"
cp -R "$here/home" "$out/home"
sed -e "s|@PLUGIN@|$plugin|" -e "s|@SCENE@|$here/scene.json|" -e "s|@OUT@|$out|" "$here/take.host" > "$out/take.host"
HOME="$out/home" QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} "$host" "$out/take.host"
test -s "$out/take.json"
echo "take saved in $out/take.json"
