#!/usr/bin/env bash
# Builds the Debian package of this build folder with cpack and checks what it holds: the
# program and its parts where the program looks for them, the menu entry, the icons in the
# hicolor sizes, a software-centre description that appstreamcli accepts, the man page, and
# dependencies found by dpkg-shlibdeps.
# Usage: check-deb.sh <build folder>
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

(cd "$build" && cpack -G DEB -B "$work" >"$work/cpack.log" 2>&1) || {
    cat "$work/cpack.log"
    exit 1
}
deb=$(ls "$work"/talvenor_*.deb)
dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|' >"$work/files"

failed=0
expect_file() {
    grep -qx "$1" "$work/files" || { echo "missing from the package: $1"; failed=1; }
}
expect_file /usr/bin/talvenor
expect_file /usr/lib/talvenor/talvenor_webview.so
expect_file /usr/lib/talvenor/talvenor-script
expect_file /usr/share/applications/talvenor.desktop
for size in 16 24 32 48 64 128 256; do
    expect_file "/usr/share/icons/hicolor/${size}x${size}/apps/talvenor.png"
done
expect_file /usr/share/metainfo/org.talvenor.Talvenor.metainfo.xml
expect_file /usr/share/man/man1/talvenor.1

depends=$(dpkg-deb -f "$deb" Depends)
for package in libqt6widgets6 libqt6gui6 libqt6qml6 libqt6webenginewidgets6 libcurl4 \
    libespeak-ng1 libzip4 qt6-translations-l10n; do
    [[ ",$depends," == *", $package "* || ",$depends," == *",$package "* ||
        ",$depends," == *", $package,"* || ",$depends," == *",$package,"* ]] ||
        { echo "not a dependency: $package (Depends: $depends)"; failed=1; }
done
[ "$(dpkg-deb -f "$deb" Architecture)" = "$(dpkg --print-architecture)" ] ||
    { echo "wrong architecture"; failed=1; }

dpkg-deb -x "$deb" "$work/root"
appstreamcli validate --no-net "$work/root/usr/share/metainfo/org.talvenor.Talvenor.metainfo.xml" ||
    failed=1
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$work/root/usr/share/applications/talvenor.desktop" || failed=1
fi
# The program in the package is stripped and names nothing of the build folder.
if strings "$work/root/usr/bin/talvenor" | grep -qF "$(cd "$build" && pwd)"; then
    echo "the program names the build folder"
    failed=1
fi
exit $failed
