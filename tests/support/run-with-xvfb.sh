#!/usr/bin/env bash
# Runs a command against a private Xvfb server on a display the server chooses itself, then
# stops the server. The screen is TALVENOR_XVFB_SCREEN (default 1280x1024x24). When no X
# server can be started here it exits 77 (a skipped test to CTest), or 1 in CI (the
# environment variable CI is set), where the install script has provided Xvfb.
set -u

unavailable() {
    echo "$1"
    if [ -n "${CI:-}" ]; then
        exit 1
    fi
    exit 77
}

command -v Xvfb >/dev/null 2>&1 || unavailable "Xvfb is not installed: skipped"

# Xvfb writes the display number it took to the pipe once it accepts connections, so no two
# tests race for a free number and nobody has to guess from lock files.
ready=$(mktemp -u)
mkfifo "$ready"
Xvfb -displayfd 3 -screen 0 "${TALVENOR_XVFB_SCREEN:-1280x1024x24}" -noreset -nolisten tcp \
    3>"$ready" >/dev/null 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; rm -f "$ready"' EXIT

number=""
read -r -t 30 number <"$ready"
case "$number" in
'' | *[!0-9]*) unavailable "Xvfb did not start: skipped" ;;
esac

# A headless X server comes without a session bus. Without its address, libdbus forks a
# launcher from whichever thread asks first (the web engine's, once a page is heard); under the
# address sanitizer that child can stop on a lock another thread held at the fork, and the
# test, waiting for it, never ends. An address that cannot exist fails at once and forks
# nothing, and no test reaches the session bus of the person running it.
no_session_bus="unix:path=/dev/null/no-session-bus"

# The test runs in a process group of its own; helpers it started that outlive it (a web
# engine's renderer) are ended with the group, so none holds CTest's output open.
set -m
DISPLAY=":$number" QT_QPA_PLATFORM=xcb DBUS_SESSION_BUS_ADDRESS="$no_session_bus" "$@" &
test_pid=$!
wait "$test_pid"
status=$?
kill -- "-$test_pid" 2>/dev/null
exit "$status"
