#!/usr/bin/env bash
# Checks what the Debian package build-deb.sh made holds: the program and its parts where the
# program looks for them, the menu entry, the icons in the hicolor sizes, a software-centre
# description that appstreamcli accepts, the compressed man page, the licence terms and the
# changelog, dependencies found by dpkg-shlibdeps; and that a DESTDIR install of the same
# build folder is the same tree, file for file and byte for byte.
# Usage: check-deb.sh <build folder> <package folder>
set -euo pipefail
build=$1
debs=("$2"/talvenor_*.deb)
deb=${debs[0]}
[ -f "$deb" ] || { echo "no package in $2"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|' >"$work/files"

failed=0
expect_file() {
    grep -qx "$1" "$work/files" || { echo "missing from the package: $1"; failed=1; }
}
expect_file /usr/bin/talvenor
expect_file /usr/libexec/talvenor/talvenor_webview.so
expect_file /usr/libexec/talvenor/talvenor-script
expect_file /usr/share/applications/talvenor.desktop
for size in 16 24 32 48 64 128 256; do
    expect_file "/usr/share/icons/hicolor/${size}x${size}/apps/talvenor.png"
done
expect_file /usr/share/metainfo/org.talvenor.talvenor.metainfo.xml
expect_file /usr/share/man/man1/talvenor.1.gz
expect_file /usr/share/doc/talvenor/copyright
expect_file /usr/share/doc/talvenor/changelog.gz

depends=$(dpkg-deb -f "$deb" Depends)
for package in libqt6widgets6 libqt6gui6 libqt6qml6 libqt6webenginewidgets6 libcurl4 \
    libespeak-ng1 libzip4 qt6-translations-l10n fonts-wqy-microhei fonts-hanazono; do
    [[ ",$depends," == *", $package "* || ",$depends," == *",$package "* ||
        ",$depends," == *", $package,"* || ",$depends," == *",$package,"* ]] ||
        { echo "not a dependency: $package (Depends: $depends)"; failed=1; }
done
[ "$(dpkg-deb -f "$deb" Architecture)" = "$(dpkg --print-architecture)" ] ||
    { echo "wrong architecture"; failed=1; }
# The package is made under umask 077; its archive's members are rw-r--r-- all the same.
members=$(ar tv "$deb" | awk '{print $1}' | sort -u)
[ "$members" = "rw-r--r--" ] || { echo "archive members' modes depend on the umask: $members"; failed=1; }

dpkg-deb -x "$deb" "$work/root"
# Not a single note, down to the pedantic ones (the network is not asked: the home page and
# screenshots are wherever the build was told they are published).
if ! report=$(appstreamcli validate --no-net --pedantic \
    "$work/root/usr/share/metainfo/org.talvenor.talvenor.metainfo.xml") ||
    grep -E '^[EWIP]: ' <<<"$report" >/dev/null; then
    printf '%s\n' "$report"
    echo "appstreamcli has notes on the software-centre description"
    failed=1
fi
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$work/root/usr/share/applications/talvenor.desktop" || failed=1
fi
# The man page reads as a man page once uncompressed, and the copyright file is one a
# machine can read.
# (grep reads its whole input: with pipefail, one that stops at the first match would fail
# the writer and the pipe.)
zcat "$work/root/usr/share/man/man1/talvenor.1.gz" | grep '^\.TH TALVENOR 1 ' >/dev/null ||
    { echo "the man page is not talvenor(1)"; failed=1; }
head -n 1 "$work/root/usr/share/doc/talvenor/copyright" |
    grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    { echo "the copyright file is not in the machine-readable format"; failed=1; }
# The program in the package is stripped and names nothing of the build folder. (A
# sanitizer build keeps its assertions' file names, some of them generated in the build
# folder; its package is nobody's to ship, and TALVENOR_SANITIZED_BUILD says so.)
if [ -z "${TALVENOR_SANITIZED_BUILD:-}" ] &&
    strings "$work/root/usr/bin/talvenor" | grep -F "$(cd "$build" && pwd)" >/dev/null; then
    echo "the program names the build folder"
    failed=1
fi

# A DESTDIR install into /usr, stripped as cpack strips, gives the very tree of the package.
DESTDIR="$work/destdir" cmake --install "$build" --prefix /usr --strip >/dev/null
list_tree() {
    (cd "$1" && find . -mindepth 1 -printf '%y %m %p\n' | LC_ALL=C sort)
}
if ! diff <(list_tree "$work/root") <(list_tree "$work/destdir"); then
    echo "the DESTDIR install and the package hold different files (< package, > DESTDIR)"
    failed=1
elif ! diff -r "$work/root" "$work/destdir" >/dev/null; then
    diff -rq "$work/root" "$work/destdir" || true
    echo "the DESTDIR install and the package differ in content"
    failed=1
fi
exit $failed
