#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time (default 60 s):
#     bash scripts/fuzz.sh [seconds]
# Each target starts from its saved inputs in fuzz/regressions/<target>/ (new ones go to
# build-fuzz/corpus/<target>/); crashes are written to build-fuzz/findings/<target>/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"

bash scripts/install-deps.sh
if ! command -v clang++ >/dev/null 2>&1; then
    sudo_cmd=(); ((EUID == 0)) || sudo_cmd=(sudo)
    "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends clang
fi

cmake --preset fuzz
cmake --build --preset fuzz
export TALVENOR_SCRIPT_HOST="$PWD/build-fuzz/talvenor-script" # the JSON target's engine
failed=0
for target in roster classlist ini text spliturl json reply; do
    corpus="build-fuzz/corpus/$target"
    findings="build-fuzz/findings/$target"
    mkdir -p "$corpus" "$findings"
    echo "== fuzz_$target for ${seconds}s"
    # Qt keeps some objects for the life of the process on purpose: no leak reports.
    if ! QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 "build-fuzz/fuzz/fuzz_$target" "$corpus" "fuzz/regressions/$target" \
        -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 -detect_leaks=0 \
        -artifact_prefix="$findings/" -print_final_stats=1 >"$findings/log.txt" 2>&1; then
        echo "   FAILED: see $findings/"
        failed=1
    fi
    grep -E "stat::number_of_executed_units|stat::new_units_added" "$findings/log.txt" || true
done
exit "$failed"
