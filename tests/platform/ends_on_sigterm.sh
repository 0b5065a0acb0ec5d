#!/bin/sh
# A host whose script never finishes, with a stick attached (which brings up the joystick library),
# ends when it is sent SIGTERM, as a program does by default: killed by that signal.
# Usage: ends_on_sigterm.sh HOST WORK
host=$1
work=$2
rm -rf "$work" && mkdir -p "$work/home" || exit 1
cat > "$work/hang.host" <<'SCRIPT'
joystick -attach
echo ready
wait -while "echo 1" -timeout 3600000
SCRIPT
HOME="$work/home" "$host" "$work/hang.host" > "$work/out" 2> "$work/err" &
pid=$!
while ! grep -q '^ready$' "$work/out"; do
    if ! kill -0 "$pid" 2> /dev/null; then
        echo "the host ended before the script was under way" >&2
        cat "$work/err" >&2
        exit 1
    fi
    sleep 0.05
done
kill -TERM "$pid"
wait "$pid"
status=$?
if [ "$status" -ne 143 ]; then
    echo "the host ended with $status, not by SIGTERM (143)" >&2
    exit 1
fi
