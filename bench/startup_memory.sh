#!/usr/bin/env bash
# Start-up time to a shown main window and resident memory after 10 s idle (effects on),
# of the real program beside a bare Qt window, on a private Xvfb server:
#     tests/support/run-with-xvfb.sh bench/startup_memory.sh build/talvenor build/bench/bench_bare_window
# The program's online steps all fail at once: its built-in hosts do not resolve.
set -euo pipefail
program="$1"
bare="$2"
runs=5

now_ms() { date +%s%3N; }

# Starts the command and waits until a window with this title is mapped: the pid in
# $started, the milliseconds it took in $elapsed.
start_and_wait() {
    local title="$1"
    shift
    local begin
    begin=$(now_ms)
    "$@" >/dev/null 2>&1 &
    started=$!
    until xdotool search --onlyvisible --name "$title" >/dev/null 2>&1; do
        sleep 0.005
    done
    elapsed=$(($(now_ms) - begin))
}

rss_kb() { awk '/^VmRSS/ {print $2}' "/proc/$1/status"; }

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
mkdir -p "$data/Talvenor1.3"
printf '[texiao]\r\nF=\xD5\xE6\r\n' >"$data/Talvenor1.3/abdata.ini" # effects on

measure() { # name title command...; prints "name median-ms rss-kB"
    local name="$1" title="$2"
    shift 2
    local times=() rss=0 started elapsed
    for i in $(seq 1 "$runs"); do
        ProgramFiles="$data" start_and_wait "$title" "$@"
        times+=("$elapsed")
        if ((i == runs)); then
            sleep 10
            rss=$(rss_kb "$started")
        fi
        kill "$started" 2>/dev/null || true
        wait "$started" 2>/dev/null || true
    done
    printf '%s %s %s\n' "$name" "$(printf '%s\n' "${times[@]}" | median)" "$rss"
}

read -r _ bare_ms bare_rss < <(measure bare bare-window "$bare")
read -r _ prog_ms prog_rss < <(measure talvenor "随机点名-Talvenor" "$program")
printf '%-22s %14s %16s\n' "" "start-up (ms)" "RSS after 10 s"
printf '%-22s %14s %13s kB\n' "bare Qt window" "$bare_ms" "$bare_rss"
printf '%-22s %14s %13s kB\n' "Talvenor, effects on" "$prog_ms" "$prog_rss"
awk -v a="$prog_ms" -v b="$bare_ms" -v c="$prog_rss" -v d="$bare_rss" \
    'BEGIN {printf "%-22s %13.2fx %15.2fx\n", "ratio", a / b, c / d}'
