#!/usr/bin/env bash
# The whole program beside a bare Qt window, on a private Xvfb server: start-up time to the
# shown main window (median of 5), then, with the start-up questions answered so the window's
# creation runs to its end, resident memory after 10 s idle and the CPU used over the next 10 s:
#     tests/support/run-with-xvfb.sh bench/whole_program.sh build/talvenor build/bench/bench_bare_window
# The program's online steps all fail at once: its built-in hosts do not resolve.
set -euo pipefail
program="$1"
bare="$2"
runs=5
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

# Online the update notice asks first (关闭: 是 fetches the update, which fails here, and the
# creation goes on); offline one message asks to go online (信息: 确定). Either way the colour
# effects start afterwards.
answer_start_questions() {
    local window=""
    for _ in $(seq 1 300); do
        window=$(xdotool search --onlyvisible --name '^(关闭|信息)$' 2>/dev/null | head -1) || true
        [ -n "$window" ] && break
        sleep 0.1
    done
    [ -n "$window" ] || return 0
    sleep 0.3
    xdotool windowfocus --sync "$window" key Return
}

rss_kb() { awk '/^VmRSS/ {print $2}' "/proc/$1/status"; }

# User plus system time in clock ticks (fields 14 and 15 of /proc/<pid>/stat).
cpu_ticks() { sed 's/.*) //' "/proc/$1/stat" | awk '{print $12 + $13}'; }

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
mkdir -p "$data/Talvenor1.3"

effects() { # on|off: the settings file of the runs that follow
    local value='\xBC\xD9' # 假 in GBK
    [ "$1" = on ] && value='\xD5\xE6' # 真
    printf "[texiao]\r\nF=$value\r\n" >"$data/Talvenor1.3/abdata.ini"
}

measure() { # name title runs command...; prints "name median-ms rss-kB cpu-%"
    local name="$1" title="$2" count="$3"
    shift 3
    local times=() rss=0 cpu=0 started elapsed before after
    for i in $(seq 1 "$count"); do
        ProgramFiles="$data" start_and_wait "$title" "$@"
        times+=("$elapsed")
        if ((i == count)); then
            [ "$name" = talvenor ] && answer_start_questions
            sleep 10
            rss=$(rss_kb "$started")
            before=$(cpu_ticks "$started")
            sleep 10
            after=$(cpu_ticks "$started")
            cpu=$(awk -v t=$((after - before)) -v hz="$(getconf CLK_TCK)" \
                'BEGIN {printf "%.2f", t / hz / 10 * 100}')
        fi
        kill "$started" 2>/dev/null || true
        wait "$started" 2>/dev/null || true
    done
    printf '%s %s %s %s\n' "$name" "$(printf '%s\n' "${times[@]}" | median)" "$rss" "$cpu"
}

effects on
read -r _ bare_ms bare_rss bare_cpu < <(measure bare bare-window "$runs" "$bare")
read -r _ label_ms label_rss label_cpu < <(measure label bare-window "$runs" "$bare" --chinese-label)
read -r _ floor_ms floor_rss floor_cpu < <(measure floor bare-window 1 "$bare" --recolour)
read -r _ prog_ms prog_rss prog_cpu < <(measure talvenor "随机点名-Talvenor" "$runs" "$program")
effects off
read -r _ off_ms off_rss off_cpu < <(measure talvenor "随机点名-Talvenor" 1 "$program")

printf '%-24s %14s %16s %16s\n' "" "start-up (ms)" "RSS after 10 s" "CPU over 10 s"
printf '%-24s %14s %13s kB %15s%%\n' "bare Qt window" "$bare_ms" "$bare_rss" "$bare_cpu"
printf '%-24s %14s %13s kB %15s%%\n' "  with a Chinese label" "$label_ms" "$label_rss" "$label_cpu"
printf '%-24s %14s %13s kB %15s%%\n' "  recolouring 80 ms" "($floor_ms)" "$floor_rss" "$floor_cpu"
printf '%-24s %14s %13s kB %15s%%\n' "Talvenor, effects on" "$prog_ms" "$prog_rss" "$prog_cpu"
printf '%-24s %14s %13s kB %15s%%\n' "Talvenor, effects off" "($off_ms)" "$off_rss" "$off_cpu"
awk -v a="$prog_ms" -v b="$bare_ms" -v c="$prog_rss" -v d="$bare_rss" \
    'BEGIN {printf "%-24s %13.2fx %15.2fx\n", "ratio, effects on", a / b, c / d}'
awk -v a="$prog_ms" -v b="$label_ms" -v c="$prog_rss" -v d="$label_rss" \
    'BEGIN {printf "%-24s %13.2fx %15.2fx\n", "  to the labelled window", a / b, c / d}'
