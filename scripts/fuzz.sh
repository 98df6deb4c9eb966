#!/usr/bin/env bash
# Builds the libFuzzer targets (tests/fuzz) with clang, replays each one's seed corpus, then
# fuzzes each for the given number of seconds (default 20: the short run CI does). A crash, a
# sanitizer report, a hang of one input or a broken round trip fails the script; libFuzzer leaves
# the input that did it (crash-*, timeout-*, leak-*) in the work folder it names.
#
#   scripts/fuzz.sh                 # 20 s per target, as in CI
#   scripts/fuzz.sh 1800            # half an hour per target
#   ORVELA_FUZZ_TARGETS="room_load" scripts/fuzz.sh 600   # one target only
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${ORVELA_BUILD_DIR:-$root/build}/fuzz
seconds=${1:-20}
targets=${ORVELA_FUZZ_TARGETS:-"json_text room_load saved_state"}
jobs=${ORVELA_JOBS:-$(nproc)}

CC=clang CXX=clang++ cmake -S "$root/tests/fuzz" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --parallel "$jobs"

for target in $targets; do
    program="$build/orvela_fuzz_$target"
    seeds="$root/tests/fuzz/corpus/$target"
    dict="$root/tests/fuzz/room.dict"
    max_len=65536
    if [ "$target" = saved_state ]; then
        dict="$root/tests/fuzz/saved_state.dict"
        max_len=4096
    fi
    work="$build/work/$target"
    mkdir -p "$work/corpus"
    cp -n "$seeds"/* "$work/corpus/" 2>/dev/null || true

    echo "== $target: replaying $(ls "$seeds" | wc -l) seeds"
    (cd "$work" && "$program" -runs=0 "$seeds")

    echo "== $target: fuzzing for $seconds s"
    (cd "$work" && "$program" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 -max_len="$max_len" \
        -dict="$dict" -print_final_stats=1 "$work/corpus" 2>&1 | tail -n 12)
done
echo "fuzzing: every target replayed its seeds and ran clean for $seconds s"
