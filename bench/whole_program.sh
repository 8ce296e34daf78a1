#!/usr/bin/env bash
# The whole program beside a bare Qt window, on a private Xvfb server: start-up time to the
# shown main window (median of 5), then, with the start-up questions answered so the window's
# creation runs to its end, resident memory after 10 s idle and the CPU used over the next 20 s
# (the scheduler's run time of every thread, in nanoseconds: the 10-ms clock ticks of
# /proc/<pid>/stat are charged by sampling, too coarse for a fraction of a percent on a busy
# machine), and that CPU against the floor of the colour effect, a bare window recolouring as
# much at the same rate, measured one after the other and once more side by side over the same
# 20 s:
#     tests/support/run-with-xvfb.sh bench/whole_program.sh build/talvenor build/bench/bench_bare_window
# The program's online steps all fail at once: its built-in hosts do not resolve. A pixel of the
# window read twice (xwd) tells that the effect really runs with effects on, and not off.
set -euo pipefail
program="$1"
bare="$2"
runs=5
cpu_seconds=20
# The program at the bare window's size, whatever the screen (it scales itself to fit).
export QT_SCALE_FACTOR=1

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

# Online the update notice asks first (关闭: 是 fetches the update, which fails here, and a
# message (信息) says so); offline one message asks to go online (信息: 确定). Every question
# is answered until none comes for 3 s: only then has the creation run to its end and the
# colour effects started.
answer_start_questions() {
    local window="" quiet=0
    for _ in $(seq 1 300); do
        window=$(xdotool search --onlyvisible --name '^(关闭|信息)$' 2>/dev/null | head -1) || true
        if [ -z "$window" ]; then
            quiet=$((quiet + 1))
            ((quiet >= 30)) && return 0
            sleep 0.1
            continue
        fi
        quiet=0
        sleep 0.3
        xdotool windowfocus --sync "$window" key Return 2>/dev/null || true
        sleep 0.3
    done
}

# The colour of the main window at (20, 20), left of its pages, where the effect paints.
background_at_corner() {
    local window
    window=$(xdotool search --onlyvisible --name "随机点名-Talvenor" 2>/dev/null | head -1)
    xwd -silent -id "$window" | python3 -c '
import struct, sys
d = sys.stdin.buffer.read()
f = struct.unpack(">25I", d[:100])
header, bits, bpl, ncolors = f[0], f[11], f[12], f[19]
at = header + ncolors * 12 + 20 * bpl + 20 * bits // 8
print(d[at:at + bits // 8].hex())'
}

rss_kb() { awk '/^VmRSS/ {print $2}' "/proc/$1/status"; }

# Time on a CPU of all the process's threads, in nanoseconds (the first field of each
# thread's schedstat).
cpu_ns() { cat "/proc/$1/task/"*/schedstat | awk '{s += $1} END {printf "%d", s}'; }

# The share of a core used between two cpu_ns readings $cpu_seconds apart, in percent.
cpu_percent() { awk -v a="$1" -v b="$2" -v s="$cpu_seconds" 'BEGIN {printf "%.2f", (b - a) / 1e9 / s * 100}'; }

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
mkdir -p "$data/Talvenor1.3"

effects() { # on|off: the settings file of the runs that follow
    local value='\xBC\xD9' # 假 in GBK
    [ "$1" = on ] && value='\xD5\xE6' # 真
    printf "[texiao]\r\nF=$value\r\n" >"$data/Talvenor1.3/abdata.ini"
}

measure() { # name title runs command...; prints "name median-ms rss-kB cpu-% colour"
    local name="$1" title="$2" count="$3"
    shift 3
    local times=() rss=0 cpu=0 colour=- first_colour started elapsed before after
    for i in $(seq 1 "$count"); do
        ProgramFiles="$data" start_and_wait "$title" "$@"
        times+=("$elapsed")
        if ((i == count)); then
            if [ "$name" = talvenor ]; then
                answer_start_questions
                first_colour=$(background_at_corner)
                sleep 1
                [ "$(background_at_corner)" != "$first_colour" ] && colour=moving || colour=still
            fi
            sleep 10
            rss=$(rss_kb "$started")
            before=$(cpu_ns "$started")
            sleep "$cpu_seconds"
            cpu=$(cpu_percent "$before" "$(cpu_ns "$started")")
        fi
        kill "$started" 2>/dev/null || true
        wait "$started" 2>/dev/null || true
    done
    printf '%s %s %s %s %s\n' "$name" "$(printf '%s\n' "${times[@]}" | median)" "$rss" "$cpu" \
        "$colour"
}

effects on
read -r _ bare_ms bare_rss bare_cpu _ < <(measure bare bare-window "$runs" "$bare")
read -r _ label_ms label_rss label_cpu _ < <(measure label bare-window "$runs" "$bare" --chinese-label)
read -r _ floor_ms floor_rss floor_cpu _ < <(measure floor bare-window 1 "$bare" --recolour)
read -r _ prog_ms prog_rss prog_cpu prog_colour < <(measure talvenor "随机点名-Talvenor" "$runs" "$program")
effects off
read -r _ off_ms off_rss off_cpu off_colour < <(measure talvenor "随机点名-Talvenor" 1 "$program")

# The effect and its floor side by side over the same seconds, so that a change in the shared
# machine's load weighs on both alike: the ratio to trust.
effects on
ProgramFiles="$data" start_and_wait "随机点名-Talvenor" "$program"
side_prog=$started
answer_start_questions
start_and_wait bare-window "$bare" --recolour
side_floor=$started
# Beside the program, not over it: a window wholly covered is not exposed, and Qt stops
# painting it.
xdotool search --onlyvisible --name bare-window windowmove 700 400 >/dev/null 2>&1
sleep 10
prog_before=$(cpu_ns "$side_prog")
floor_before=$(cpu_ns "$side_floor")
sleep "$cpu_seconds"
side_prog_cpu=$(cpu_percent "$prog_before" "$(cpu_ns "$side_prog")")
side_floor_cpu=$(cpu_percent "$floor_before" "$(cpu_ns "$side_floor")")
kill "$side_prog" "$side_floor" 2>/dev/null || true
wait "$side_prog" "$side_floor" 2>/dev/null || true

# With effects on the window's background moves, with them off it stands still; otherwise a
# question was left open and the creation never reached the effects.
if [ "$prog_colour" != moving ] || [ "$off_colour" != still ]; then
    echo "the colour effect is $prog_colour with effects on, $off_colour with them off" >&2
    exit 1
fi

printf '%-24s %14s %16s %16s\n' "" "start-up (ms)" "RSS after 10 s" "CPU over $cpu_seconds s"
printf '%-24s %14s %13s kB %15s%%\n' "bare Qt window" "$bare_ms" "$bare_rss" "$bare_cpu"
printf '%-24s %14s %13s kB %15s%%\n' "  with a Chinese label" "$label_ms" "$label_rss" "$label_cpu"
printf '%-24s %14s %13s kB %15s%%\n' "  recolouring 80 ms" "($floor_ms)" "$floor_rss" "$floor_cpu"
printf '%-24s %14s %13s kB %15s%%\n' "Talvenor, effects on" "$prog_ms" "$prog_rss" "$prog_cpu"
printf '%-24s %14s %13s kB %15s%%\n' "Talvenor, effects off" "($off_ms)" "$off_rss" "$off_cpu"
awk -v a="$prog_ms" -v b="$bare_ms" -v c="$prog_rss" -v d="$bare_rss" \
    'BEGIN {printf "%-24s %13.2fx %15.2fx\n", "ratio, effects on", a / b, c / d}'
awk -v a="$prog_ms" -v b="$label_ms" -v c="$prog_rss" -v d="$label_rss" \
    'BEGIN {printf "%-24s %13.2fx %15.2fx\n", "  to the labelled window", a / b, c / d}'
awk -v a="$prog_cpu" -v b="$floor_cpu" \
    'BEGIN {printf "%-24s %14s %16s %15.2fx\n", "  effects to their floor", "", "", (b > 0 ? a / b : 0)}'
awk -v a="$side_prog_cpu" -v b="$side_floor_cpu" 'BEGIN {printf "%-24s %14s %16s %15.2fx\n", \
    "  side by side", "(" a "% : " b "%)", "", (b > 0 ? a / b : 0)}'
echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
