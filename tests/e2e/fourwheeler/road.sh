#!/bin/sh
# The four-wheeler's whole road: road.sh STANDIN_HOST PROBE_PLUGIN WORK_FOLDER
# Runs road.host with a home of its own and checks what it printed and saved: the live take keys body
# and wheels once per frame and the boxes ride along; re-simulating it reproduces its keys and runs
# on to the end of the range; the scene saved, reopened and re-simulated is the same file byte for
# byte; "Half Gas" (the gas maximum halved) replays the same inputs on a path about half as long; one
# undo brings the keys back. Each run works in a folder of its own, WORK_FOLDER.XXXXXX, removed when
# the run passes and kept when it fails.
set -eu
host=$1
probe=$2
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$(dirname "$3")"
work=$(mktemp -d "$3.XXXXXX")
cp -R "$here/home" "$work/home"
sed -e "s|@PROBE@|$probe|" -e "s|@WORK@|$work|" "$here/road.host" > "$work/road.host"
HOME="$work/home" QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} "$host" "$work/road.host" > "$work/out.txt"

fail() {
    echo "road: $* (work folder kept: $work)" >&2
    exit 1
}
# The line printed after the echo "@PART".
part() {
    awk -v part="@$1" '$0 == part { getline; print; exit }' "$work/out.txt"
}
# Times at frames 0, 1/25, 2/25, ... and at least MIN of them.
check_frames() {
    echo "$2" | awk -v min="$3" -v name="$1" '{
        if (NF / 2 < min) { print name ": " NF / 2 " keys"; exit 1 }
        for (i = 1; i <= NF; i += 2) {
            d = $i - (i - 1) / 2 / 25
            if (d > 1e-9 || d < -1e-9) { print name ": key " (i + 1) / 2 " at " $i; exit 1 }
        }
    }' || fail "$1 is not keyed once per frame"
}
# The length of the path through the (x, z) keys of two parts.
path_length() {
    printf '%s\n%s\n' "$1" "$2" | awk 'NR == 1 { for (i = 2; i <= NF; i += 2) x[i] = $i }
        NR == 2 { for (i = 2; i <= NF; i += 2) { if (i > 2) s += sqrt((x[i] - px) ^ 2 + ($i - pz) ^ 2); px = x[i]; pz = $i } }
        END { printf "%.17g\n", s }'
}

for channel in "body tx" "body tz" "wheel rx"; do
    check_frames "take $channel" "$(part "take $channel")" 10
done
awk '/^@take box$/ { for (n = 0; n < 4; n++) { getline; m[n] = $0 } }
     END { split(m[2], w0); split(m[3], w3)
           if (m[0] != m[1] || (w3[13] - w0[13]) ^ 2 + (w3[15] - w0[15]) ^ 2 < 100 ^ 2) exit 1 }' "$work/out.txt" ||
    fail "the body box does not ride with the body"
for channel in tx tz; do
    take=$(part "take body $channel")
    first=$(part "first resimulation body $channel")
    check_frames "first re-simulation body $channel" "$first" 101
    case "$first" in "$take"*) ;; *) fail "re-simulating the live take changes its body $channel keys" ;; esac
    [ "$(part "resimulated body $channel")" = "$first" ] || fail "the reopened take re-simulates other body $channel keys"
    [ "$(part "undone body $channel")" = "$first" ] || fail "undo does not bring the body $channel keys back"
done
cmp "$work/taken.json" "$work/reopened.json" || fail "reopening and saving changes the scene"
cmp "$work/taken.json" "$work/resimulated.json" || fail "re-simulating the reopened take changes the scene"
full=$(path_length "$(part "resimulated body tx")" "$(part "resimulated body tz")")
half=$(path_length "$(part "half gas body tx")" "$(part "half gas body tz")")
awk -v full="$full" -v half="$half" 'BEGIN { r = half / full; if (!(full > 1000 && r > 0.4 && r < 0.6)) exit 1 }' ||
    fail "with half the gas maximum the path is $half cm, not about half of $full cm"
rm -rf "$work"
echo "road: take, re-simulation, reopened re-simulation, half gas and undo agree"
