#!/usr/bin/env bash
# Builds the Debian package of a build folder with cpack, as the README does, into a folder
# of its own that the package tests then read: one package for all of them.
# Usage: build-deb.sh <build folder> <package folder>
set -euo pipefail
build=$1
out=$2
rm -rf "$out"
mkdir -p "$out"
(cd "$build" && cpack -G DEB -B "$out/cpack") >"$out/cpack.log" 2>&1 || {
    cat "$out/cpack.log"
    exit 1
}
debs=("$out"/cpack/talvenor_*.deb)
[ "${#debs[@]}" -eq 1 ] && [ -f "${debs[0]}" ] || { echo "cpack made no single package"; exit 1; }
mv "${debs[0]}" "$out/"
echo "built $(basename "${debs[0]}")"
