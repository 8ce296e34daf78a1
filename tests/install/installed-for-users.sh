#!/usr/bin/env bash
# The program installed for every user of a shared PC by someone whose umask is the strictest
# (077): the package installed with dpkg into a root of its own, and `cmake --install` into
# another, each give folders rwxr-xr-x and files rw-r--r-- or rwxr-xr-x by their role; and an
# ordinary user ("nobody" where this runs as root) starts the program from the package's tree,
# its script host answers and its web-view module loads.
# Usage: installed-for-users.sh <build folder> <package folder>
set -euo pipefail
build=$1
debs=$2
umask 077
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work" # the test's own folder; what is installed below it must be open by itself
deb=$(ls "$debs"/talvenor_*.deb)
failed=0

# The way a package lands on a PC: dpkg, with a database of its own.
root="$work/package root"
mkdir -m 0755 "$root" # the root's own folders are the test's, not the package's
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status"
force=(--force-depends)
((EUID == 0)) || force+=(--force-not-root)
dpkg --root="$root" --log=/dev/null "${force[@]}" --install "$deb" >"$work/dpkg.log" 2>&1 ||
    { cat "$work/dpkg.log"; echo "dpkg could not install the package"; exit 1; }
# The way `cmake --install` lands.
staged="$work/staged"
mkdir -m 0755 "$staged"
DESTDIR="$staged" cmake --install "$build" --prefix /usr >"$work/install.log" 2>&1 ||
    { cat "$work/install.log"; echo "cmake --install failed"; exit 1; }

for tree in "$root/usr" "$staged/usr"; do
    while IFS= read -r -d '' entry; do
        echo "closed to other users: $(stat -c '%A' "$entry") ${entry#"$work"/}"
        failed=1
    done < <(find "$tree" \( \( -type d ! -perm 0755 \) -o \( -type f ! -perm 0644 ! -perm 0755 \) \) \
        -print0)
    for program in bin/talvenor libexec/talvenor/talvenor-script; do
        [ "$(stat -c '%a' "$tree/$program")" = 755 ] ||
            { echo "not a program for everyone: ${tree#"$work"/}/$program"; failed=1; }
    done
done
((failed == 0)) || exit 1

# An ordinary user of the PC, with a home of its own and nothing else.
as_user=()
home="$work/home"
runtime="$work/runtime"
mkdir -m 0755 "$home"
mkdir -m 0700 "$runtime"
if ((EUID == 0)); then
    as_user=(runuser -u nobody --)
    chown nobody "$home" "$runtime"
fi
as_plain=("${as_user[@]}" env -i PATH=/usr/bin:/bin HOME="$home" LANG=C.UTF-8)
plain() { "${as_plain[@]}" "$@"; }

# The script host, where the installed program looks for it, evaluates a script for the user.
script='[1,2].join("+")'
answer=$(printf 'R\x0f\x00\x00\x00%s' "$script" |
    plain timeout 20 "$root/usr/libexec/talvenor/talvenor-script" | tail -c 3) || true
[ "$answer" = "1+2" ] || { echo "the script host did not answer the user (got '$answer')"; failed=1; }

# The web-view module loads, with everything it links, for the user.
plain timeout 60 /usr/bin/python3 -c 'import ctypes, sys; ctypes.CDLL(sys.argv[1])' \
    "$root/usr/libexec/talvenor/talvenor_webview.so" ||
    { echo "the web-view module does not load for the user"; failed=1; }

# The program starts for the user and makes the user's data folders. It runs in a process
# group of its own, ended whole below: runuser passes no signal on to it.
setsid "${as_plain[@]}" QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$runtime" \
    "$root/usr/bin/talvenor" >"$work/program.log" 2>&1 &
program=$!
classes="$home/.local/share/Talvenor1.3/班级数据"
for _ in $(seq 300); do
    [ -d "$classes" ] && break
    kill -0 "$program" 2>/dev/null || break
    sleep 0.1
done
if [ ! -d "$classes" ]; then
    cat "$work/program.log"
    echo "the program did not start for the user"
    failed=1
fi
kill -- "-$program" 2>/dev/null || true
wait "$program" 2>/dev/null || true
exit "$failed"
