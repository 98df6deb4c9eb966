#!/usr/bin/env bash
# Builds everything and runs every test: the full build under Xvfb (GUI tests need a display;
# OpenGL runs on Mesa's software renderer), then the JUCE-free libraries once more with
# AddressSanitizer and UndefinedBehaviorSanitizer, and their threaded code with ThreadSanitizer.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${ORVELA_BUILD_DIR:-$root/build}
jobs=${ORVELA_JOBS:-$(nproc)}

# Each phase's wall time, printed as the phase ends and again, with the whole run's, when the
# script ends (a failed run too): the log says where a run's time went without anyone watching it.
phase_lines=()
phase_started=$SECONDS
phase_done() {
    phase_lines+=("$(printf '%-32s %5d s' "$1" $((SECONDS - phase_started)))")
    printf '==== %s\n' "${phase_lines[-1]}"
    phase_started=$SECONDS
}
phase_summary() {
    printf '==== Phase times (%d jobs)\n' "$jobs"
    for line in "${phase_lines[@]}"; do printf '====   %s\n' "$line"; done
    printf '====   %-32s %5d s\n' "whole run" "$SECONDS"
}
trap phase_summary EXIT

bash "$root/scripts/install-deps.sh"

# The layout a reader relies on (the README's folder table, one-way includes between the layers)
# and the house style (.clang-format), before anything is built.
bash "$root/scripts/check-layout.sh" "$root"
bash "$root/scripts/check-format.sh" "$root"
phase_done "install and checks"

cmake -S "$root" -B "$build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$build/release" --parallel "$jobs"
phase_done "release build"
# One display for the whole run, which never resets and has the window-manager atoms before the
# first test program starts, and a pool of displays that CTest hands to the tests that need one of
# their own, one for each test that may run at a time (scripts/run-on-display.sh says why).
displays="$build/release/display-pool.json"
(cd "$build/release" && "$root/scripts/run-on-display.sh" --pool "$jobs" "$displays" \
    ctest --output-on-failure --parallel "$jobs" --timeout 600 --resource-spec-file "$displays")
phase_done "release tests"

cmake -S "$root" -B "$build/asan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DORVELA_JUCE_FREE_ONLY=ON -DORVELA_SANITIZE=ON -DORVELA_BUILD_BENCHES=OFF
cmake --build "$build/asan" --parallel "$jobs"
phase_done "sanitizer build"
# The layout check and the framework patch checks run scripts, not sanitized code: the release
# run above has run them already.
(cd "$build/asan" && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --output-on-failure --parallel "$jobs" --timeout 900 -LE '^(layout|juce_patches)$')
phase_done "sanitizer tests"

# ---- Fuzzing ---------------------------------------------------------------------------------
# The readers of room files and of a host's saved state under libFuzzer (tests/fuzz): each
# target's seed corpus is replayed, then each is fuzzed briefly. Longer runs: tests/fuzz/README.md.
bash "$root/scripts/fuzz.sh" "${ORVELA_FUZZ_SECONDS:-20}"
phase_done "fuzzing"
# ---- End of fuzzing --------------------------------------------------------------------------

# The threaded JUCE-free code (task pool, per-thread HRTF scratch, parallel reflections,
# identifiers from many threads, the engine's command ring, the background clip loader) once more
# under ThreadSanitizer.
cmake -S "$root" -B "$build/tsan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DORVELA_JUCE_FREE_ONLY=ON -DORVELA_TSAN=ON -DORVELA_BUILD_BENCHES=OFF
cmake --build "$build/tsan" --parallel "$jobs" --target orvela_threading_tests
(cd "$build/tsan" && TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
    ctest --output-on-failure --parallel "$jobs" --timeout 900 \
        -R '^(TaskThreadPool|SparseEarlyReflectionProcessor|HrtfDatabase\.EachThread|Uuid\.IdentifiersFromManyThreads|EngineCommandQueue\.|BackgroundClipLoader\.)')
phase_done "thread sanitizer build and tests"
