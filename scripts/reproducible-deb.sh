#!/usr/bin/env bash
# Builds the Debian package of the current commit twice, each from a fresh clone into a clean
# build folder, with the README's commands, and compares the two packages byte for byte.
# The folders' names hold spaces and Chinese characters, the two builds sit at different
# paths, the second runs under the strictest umask (077) and in the C locale, and when run as
# root it runs as an ordinary user (TALVENOR_REPRO_USER, default nobody), so a package that
# depends on any of these differs.
# Usage: scripts/reproducible-deb.sh [work folder]   (kept afterwards; default: a new one in /tmp)
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
work=${1:-$(mktemp -d /tmp/talvenor-repro.XXXXXX)}
mkdir -p "$work"
chmod 755 "$work"
commit=$(git -C "$repo" rev-parse HEAD)
if [ -n "$(git -C "$repo" status --porcelain --untracked-files=no)" ]; then
    echo "note: uncommitted changes are not built; building $commit"
fi

as_user=()
if ((EUID == 0)); then
    as_user=(runuser -u "${TALVENOR_REPRO_USER:-nobody}" --)
fi

build() { # <source folder> <build folder> <umask> <command prefix...>
    local source=$1 build=$2 mask=$3
    shift 3
    rm -rf "$source" "$build"
    git clone --quiet --no-hardlinks "$repo" "$source"
    git -C "$source" checkout --quiet --detach "$commit"
    mkdir "$build"
    chmod -R a+rX "$source"
    if [ "${1:-}" = runuser ]; then
        chown "$(id -u "${TALVENOR_REPRO_USER:-nobody}")" "$build"
    fi
    # HOME is the build folder: the ordinary user may have none.
    "$@" env HOME="$build" bash -c '
        set -euo pipefail
        umask "$3"
        cmake -S "$1" -B "$2" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTALVENOR_BUILD_TESTS=OFF
        cmake --build "$2"
        cd "$2" && cpack -G DEB' build "$source" "$build" "$mask" >"$build.log" 2>&1 || {
        tail -n 30 "$build.log"
        echo "the build in $build failed (log: $build.log)"
        exit 1
    }
}

first_source="$work/源码 一"
first_build="$work/构建 目录 一"
second_source="$work/source two"
second_build="$work/build folder two 二"
echo "first build (as $(id -un)): $first_build"
build "$first_source" "$first_build" 022
echo "second build (umask 077, C locale${as_user:+, as ${TALVENOR_REPRO_USER:-nobody}}): $second_build"
build "$second_source" "$second_build" 077 "${as_user[@]}" env LC_ALL=C LANG=C LANGUAGE=

first=$(ls "$first_build"/talvenor_*.deb)
second=$(ls "$second_build"/talvenor_*.deb)
sha256sum "$first" "$second"
if cmp -s "$first" "$second"; then
    echo "the two packages are byte-identical"
else
    echo "the two packages differ"
    if command -v diffoscope >/dev/null; then
        diffoscope "$first" "$second" || true
    else
        # Which members differ: the listings (names, modes, dates), then the files themselves.
        for deb in "$first" "$second"; do
            dpkg-deb -c "$deb" >"$deb.contents"
            rm -rf "$deb.tree"
            dpkg-deb -R "$deb" "$deb.tree"
        done
        diff "$first.contents" "$second.contents" || true
        diff -rq "$first.tree" "$second.tree" || true
    fi
    exit 1
fi
