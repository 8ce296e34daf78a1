#!/usr/bin/env bash
# Runs a test in a fresh, empty world of its own: its own home, data, configuration, cache,
# runtime and temporary folders and its own "ProgramFiles", all inside one new folder that is
# removed with the run. So no test reads or writes the data of the person running it, and a
# test passes the same on a machine where the program has never run as on a developer's.
set -u

world=$(mktemp -d "${TMPDIR:-/tmp}/talvenor-test.XXXXXX") || exit 1
cleanup() {
    # A test may leave a folder it made read-only; the world goes whole all the same.
    chmod -R u+rwX "$world" 2>/dev/null
    rm -rf "$world"
}
trap cleanup EXIT

# Laid out as on a teacher's PC: the home and the runtime folder are the user's alone, the
# temporary folder is shared like /tmp, and the world itself is open to look into, so a test
# that acts as another user ("nobody") reaches what it made for that user.
chmod 0755 "$world"
mkdir -m 0700 "$world/home" "$world/runtime" || exit 1
mkdir -m 1777 "$world/tmp" || exit 1
export HOME="$world/home"
# None of the folders below is made: on a new account they are not there either.
export XDG_DATA_HOME="$HOME/.local/share"
export XDG_CONFIG_HOME="$HOME/.config"
export XDG_CACHE_HOME="$HOME/.cache"
export XDG_STATE_HOME="$HOME/.local/state"
export XDG_RUNTIME_DIR="$world/runtime"
export TMPDIR="$world/tmp"
export ProgramFiles="$world/programs"

"$@"
exit $?
