#!/usr/bin/env bash
# Builds the Debian package of a build folder with cpack, as the README does, into a folder
# of its own that the package tests then read: one package for all of them.
# Usage: build-deb.sh <build folder> <package folder>
set -euo pipefail
build=$1
out=$2
rm -rf "$out"
mkdir -p "$out"
# Made under the strictest umask, in the C locale, into a folder named in Chinese with a
# space, as whoever packages may have them: the package must depend on none of these.
staging="$out/打包 目录"
(umask 077 && cd "$build" && LC_ALL=C LANG=C LANGUAGE= cpack -G DEB -B "$staging") \
    >"$out/cpack.log" 2>&1 || {
    cat "$out/cpack.log"
    exit 1
}
debs=("$staging"/talvenor_*.deb)
[ "${#debs[@]}" -eq 1 ] && [ -f "${debs[0]}" ] || { echo "cpack made no single package"; exit 1; }
mv "${debs[0]}" "$out/"
echo "built $(basename "${debs[0]}")"
