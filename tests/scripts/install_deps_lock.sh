#!/usr/bin/env bash
# scripts/install-deps.sh against a stand-in apt-get that finds the package manager's lock held for
# a number of calls: the script waits while the lock is held (a bounded time) and stops at once on
# any other failure. Usage: install_deps_lock.sh SCRIPT WORK
set -uo pipefail
script=$1
work=$2
rm -rf "$work"
mkdir -p "$work/bin"

# Every package is missing; sudo runs its command; sleeping takes no time.
cat >"$work/bin/dpkg-query" <<'FAKE'
#!/bin/sh
exit 1
FAKE
cat >"$work/bin/sudo" <<'FAKE'
#!/bin/sh
exec "$@"
FAKE
cat >"$work/bin/sleep" <<'FAKE'
#!/bin/sh
exit 0
FAKE
# Held for $LOCKED calls, then free; with FAILURE set, the first free call fails with it.
cat >"$work/bin/apt-get" <<'FAKE'
#!/bin/sh
calls=$(( $(cat "$WORK/calls" 2>/dev/null || echo 0) + 1 ))
echo "$calls" >"$WORK/calls"
echo "$*" >>"$WORK/commands"
if [ "$calls" -le "$LOCKED" ]; then
  echo "E: Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 1 (apt-get)" >&2
  exit 100
fi
if [ -n "$FAILURE" ]; then
  echo "$FAILURE" >&2
  exit 100
fi
exit 0
FAKE
chmod +x "$work/bin/"*

failures=0
# name, calls with the lock held, other failure, expected exit status (0 or 1), expected apt-get calls
while IFS='|' read -r name locked failure expected_status expected_calls; do
  rm -f "$work/calls" "$work/commands"
  WORK=$work LOCKED=$locked FAILURE=$failure PATH="$work/bin:$PATH" bash "$script" >"$work/out" 2>&1
  status=$?
  [ "$status" -ne 0 ] && status=1
  calls=$(cat "$work/calls" 2>/dev/null || echo 0)
  if [ "$status" != "$expected_status" ] || [ "$calls" != "$expected_calls" ]; then
    echo "FAIL $name: exit status $status (expected $expected_status), apt-get called $calls times (expected $expected_calls)"
    cat "$work/out"
    failures=$((failures + 1))
  fi
done <<'CASES'
lock free|0||0|2
lock held for three tries|3||0|5
lock never freed|100000||1|121
other failure|0|E: Unable to locate package nothing|1|1
CASES
exit $((failures > 0))
