#!/usr/bin/env bash
# Measures what the observe view costs while a gesture sounds: the standalone program on a
# virtual display with OpenGL (Mesa's software renderer), sound running on a JACK server with its
# dummy backend, a first start's room of five demo gestures, the header's Observe button pressed.
# Two windows of the same length are sampled from /proc, per thread:
#   "observe, nothing playing"  the view open and still;
#   "observe, one key held"     the selected demo gesture's key held on the on-screen keyboard
#                               (pressed again every four seconds, so that it sounds throughout).
# For each: the share of one core the whole process used, then every thread that used any of it,
# with its wake-ups per second (voluntary context switches). A measuring tool, never a test.
#
# Usage: observe_playing_cpu.sh <path of the Orvela standalone program> [seconds, default 10]
set -uo pipefail
seconds=${OBSERVE_CPU_SECONDS:-${2:-10}}
export OBSERVE_CPU_SECONDS=$seconds
# shellcheck source=../../tests/window/window_test_support.sh
. "$(dirname "$0")/../../tests/window/window_test_support.sh"
# The seconds travel to the run on the display in the environment.
if [ "${1:-}" = "--on-display" ]; then run_on_display "$@"; else run_on_display "${1:-}"; fi

observe_button_x=55
observe_button_y=15
key_row=$((636 + 54))

# The first white key tinted rather than plain white: the selected gesture's (a first start
# selects the first demo gesture). Prints its middle x in editor coordinates.
find_gesture_key() {
    import -window root -crop "960x1+${origin_x}+$((origin_y + key_row))" -depth 8 txt:- 2> /dev/null |
        grep -o '^[0-9]*,0: ([^)]*) *#[0-9A-Fa-f]\{6\}' | sed 's/,0:.*#/ /' |
        awk 'BEGIN { start = -1 }
             { if ($2 != colour) { if (start >= 0 && n >= 12 && colour != "E9E9EC") { print start + int(n / 2); exit }
                                   colour = $2; start = $1; n = 0 }
               n++ }'
}

hz=$(getconf CLK_TCK)

# Per thread: "<tid> <cpu ticks> <voluntary switches> <name>". The name comes from comm; in stat
# it sits in parentheses and may hold blanks, so the numbers are read after its closing one.
thread_sample() {
    for task in /proc/"$pid"/task/*; do
        local ticks switches
        ticks=$(awk -F') ' '{ split($2, f, " "); print f[12] + f[13] }' "$task/stat" 2>/dev/null) || continue
        switches=$(awk '/^voluntary_ctxt_switches/ { print $2 }' "$task/status" 2>/dev/null)
        local name
        name=$(cat "$task/comm" 2>/dev/null)
        [ "${task##*/}" != "$pid" ] || name="$name (message thread)"
        echo "${task##*/} $ticks ${switches:-0} $name"
    done
}
process_ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }

# Prints the process's share of one core over the window and its busy threads, busiest first.
report() {
    local label=$1 before_file=$2 after_file=$3 used=$4
    awk -v t="$used" -v hz="$hz" -v s="$seconds" -v l="$label" \
        'BEGIN { printf "%s: %.2f %% of one core over %d s\n", l, 100 * t / hz / s, s }'
    while read -r tid ticks switches name; do
        read -r after_ticks after_switches < <(awk -v id="$tid" '$1 == id { print $2, $3 }' "$after_file")
        [ -n "${after_ticks:-}" ] || continue
        awk -v d=$((after_ticks - ticks)) -v w=$((after_switches - switches)) -v hz="$hz" -v s="$seconds" \
            -v n="$name" 'BEGIN { if (d > 0 || w / s >= 1) printf "  %6.2f %%  %7.1f wake-ups/s  %s\n", 100 * d / hz / s, w / s, n }'
    done < "$before_file" | sort -rn
}

# Samples one window; $2, when given, is a command run every half second during it.
measure() {
    local label=$1 during=${2:-}
    local start end
    thread_sample > "$work/threads-before"
    start=$(process_ticks)
    end=$((SECONDS + seconds))
    while [ "$SECONDS" -lt "$end" ]; do
        [ -z "$during" ] || $during
        sleep 0.5
    done
    local used=$(($(process_ticks) - start))
    thread_sample > "$work/threads-after"
    report "$label" "$work/threads-before" "$work/threads-after" "$used"
}

# The demo sounds last five to eight seconds: the key is let go and pressed again every four, so
# that the gesture sounds throughout.
presses=0
repress_every_four_seconds() {
    presses=$((presses + 1))
    if [ $((presses % 8)) -eq 0 ]; then
        xdotool mouseup 1
        xdotool mousedown 1
    fi
}

write_jack_settings
start_dummy_audio || exit 1
start_app
wait_for 100 audio_running || { fail "the program's audio device did not start on JACK"; finish ""; exit 1; }
wait_for_first_room || { finish ""; exit 1; }

click_at "$observe_button_x" "$observe_button_y"
move_to 900 20
sleep 3
measure "observe, nothing playing"

key_x=$(find_gesture_key)
if [ -z "$key_x" ]; then
    fail "no key of the on-screen keyboard is tinted as a gesture's"
    finish ""
    exit 1
fi
move_to "$key_x" "$key_row"
xdotool mousedown 1
sleep 1
measure "observe, one key held" repress_every_four_seconds
xdotool mouseup 1
finish "measured"
