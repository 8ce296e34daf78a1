#!/usr/bin/env bash
# Runs a command against a private Xvfb server on the first free display, then stops the
# server. The screen is TALVENOR_XVFB_SCREEN (default 1280x1024x24). Exits 77 (a skipped
# test to CTest) when no X server can be started here.
set -u

command -v Xvfb >/dev/null 2>&1 || { echo "Xvfb is not installed: skipped"; exit 77; }

display=""
for n in $(seq 90 140); do
    if [ ! -e "/tmp/.X${n}-lock" ] && [ ! -e "/tmp/.X11-unix/X${n}" ]; then
        display=":${n}"
        break
    fi
done
[ -n "$display" ] || { echo "no free X display: skipped"; exit 77; }

Xvfb "$display" -screen 0 "${TALVENOR_XVFB_SCREEN:-1280x1024x24}" -noreset -nolisten tcp >/dev/null 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null' EXIT

for _ in $(seq 1 100); do
    [ -e "/tmp/.X11-unix/X${display#:}" ] && break
    kill -0 "$server" 2>/dev/null || { echo "Xvfb did not start: skipped"; exit 77; }
    sleep 0.1
done
[ -e "/tmp/.X11-unix/X${display#:}" ] || { echo "Xvfb did not start: skipped"; exit 77; }

# The test runs in a process group of its own; helpers it started that outlive it (a web
# engine's renderer) are ended with the group, so none holds CTest's output open.
set -m
DISPLAY="$display" QT_QPA_PLATFORM=xcb "$@" &
test_pid=$!
wait "$test_pid"
status=$?
kill -- "-$test_pid" 2>/dev/null
exit "$status"
