#!/usr/bin/env bash
# Measures the CPU the standalone program uses while it sits idle with its editor open: started
# on a virtual display with a private HOME and TMPDIR, left to settle (on a first start the five
# demo gestures render in the background; at least 45 s), then sampled over a fixed window from
# the scheduler's account of every thread's time on a core. Prints the share of one core, then
# per thread its share and its wake-ups per second (voluntary and involuntary context switches
# from /proc/<pid>/task/<tid>/status); the message thread is the main thread. With --jack, a
# bare JACK client on the same server is measured the same way afterwards, as the floor.
# The pointer rests where a user leaves it, so the window is measured twice: with the pointer
# resting over the editor (the middle of the edit view; the status line follows what lies under
# it) and with it resting away from the window (the screen's far corner).
# A measuring tool, never a test.
#
# Usage: standalone_idle_cpu.sh <path of the Orvela standalone program> [seconds, default 20]
#        [--empty-room: start with an empty first room instead of the demo gestures]
#        [--observe: switch to the observe view (the header's Observe button) before measuring]
#        [--jack: give the program an audio device: a JACK server on its dummy backend
#                 (jackd -d dummy -r 48000 -p 256) under a server name private to this run]
#        [--covered: cover the program's window with another one before measuring]
#        [--minimised: minimise the program's window before measuring]
#        [--pointer-over | --pointer-away: measure with the pointer at that one place only]
# The options may come in any order after the seconds.
set -uo pipefail

if [ "${1:-}" != "--on-display" ]; then
    app=${1:-}
    seconds=${2:-20}
    mode="${*:3}"
    if [ -z "$app" ] || [ ! -x "$app" ]; then
        echo "no standalone program at '$app'" >&2
        exit 1
    fi
    work=$(mktemp -d "${TMPDIR:-/tmp}/orvela-idle.XXXXXX")
    trap 'rm -rf "$work"' EXIT
    mkdir -p "$work/home" "$work/tmp"
    HOME="$work/home" TMPDIR="$work/tmp" \
        xvfb-run -a -s "-screen 0 1280x1024x24 +extension GLX" "$0" --on-display "$app" "$seconds" "$mode"
    exit $?
fi

app=$2
seconds=$3
mode=${4:-}
rooms="$HOME/.config/Kestrune/Orvela"
# An existing application data folder means a later start: the first room stays empty.
[[ " $mode " == *" --empty-room "* ]] && mkdir -p "$rooms"

# The JACK steps of the window tests (a dummy server private to this run, and the settings that
# point the program at it).
# shellcheck source=../../tests/window/window_test_support.sh
. "$(dirname "$0")/../../tests/window/window_test_support.sh"
work=$TMPDIR
jack_pid=""
if [[ " $mode " == *" --jack "* ]]; then
    write_jack_settings
    start_dummy_audio || exit 1
else
    # Never join (or start) a JACK server of another session: a private server name that nothing
    # serves leaves the program without a device.
    export JACK_NO_START_SERVER=1
    export JACK_DEFAULT_SERVER="orvela-idle-none-$$"
fi

"$app" > /dev/null 2>&1 &
pid=$!
stop_all() {
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    stop_dummy_audio
}
trap stop_all EXIT

for _ in $(seq 300); do
    [ -n "$(xdotool search --onlyvisible --name '^Orvela$' 2>/dev/null)" ] && break
    sleep 0.1
done

# CPU ticks (user + system) of the whole process so far.
ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }
hz=$(getconf CLK_TCK)

# Settled once every gesture of the room has its render on disk and two seconds pass with
# under 5 % of a core in use; at most a minute (the demo room renders in well under that).
gestures() { python3 -c 'import json, sys, glob
files = glob.glob(sys.argv[1] + "/*/room.json")
print(sum(len(json.load(open(f, encoding="utf-8"))["gestures"]) for f in files))' "$rooms" 2>/dev/null || echo 0; }
renders() { find "$rooms" -path '*/binauralized/*.wav' 2>/dev/null | wc -l; }
deadline=$((SECONDS + 60))
while [ "$SECONDS" -lt "$deadline" ]; do
    before=$(ticks)
    sleep 2
    busy=$(( ($(ticks) - before) * 100 / (2 * hz) ))
    if [ "$(renders)" -ge "$(gestures)" ] && [ "$busy" -lt 5 ]; then break; fi
done
# What a first start does once the renders are written (decoding the sounds for their cards, the
# first autosave) is over well within 45 s of the start: measure no sooner.
while [ "$SECONDS" -lt 45 ]; do sleep 1; done
echo "settled after $SECONDS s: $(gestures) gestures, $(renders) renders on disk"
if [ -n "$jack_pid" ]; then
    if audio_running; then
        echo "audio device: JACK dummy server, 48000 Hz, 256 frames"
    else
        echo "audio device: the program did not connect to the JACK dummy server" >&2
        exit 1
    fi
fi

# The header's Observe button sits at (55, 15) of the 960 x 700 editor, inside the window's
# border and title bar.
if [[ " $mode " == *" --observe "* ]]; then
    window=$(xdotool search --onlyvisible --name '^Orvela$' | head -n 1)
    eval "$(xdotool getwindowgeometry --shell "$window")"
    border=$(((WIDTH - 960) / 2))
    xdotool mousemove --window "$window" $((55 + border)) $((15 + HEIGHT - 700 - border)) click 1
    # Off the window, so that no tooltip or hover changes anything while measuring.
    xdotool mousemove 1279 1023
    sleep 3
    echo "switched to the observe view"
fi

window=$(xdotool search --onlyvisible --name '^Orvela$' | head -n 1)
if [[ " $mode " == *" --covered "* ]]; then
    # A plain X window over the whole screen, on top of the program's, kept open while measuring.
    python3 - <<'PY' &
import ctypes, time
x = ctypes.CDLL("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
d = ctypes.c_void_p(x.XOpenDisplay(None))
w = x.XCreateSimpleWindow(d, ctypes.c_ulong(x.XDefaultRootWindow(d)), 0, 0, 1280, 1024, 0, 0, 0)
x.XMapRaised(d, ctypes.c_ulong(w))
x.XFlush(d)
time.sleep(1e6)
PY
    cover_pid=$!
    trap 'kill "$cover_pid" 2>/dev/null; stop_all' EXIT
    sleep 3
    echo "covered the window"
fi
if [[ " $mode " == *" --minimised "* ]]; then
    xdotool windowminimize "$window"
    sleep 1
    # Without a window manager nobody answers the request; unmap the window as one would.
    if [ -n "$(xdotool search --onlyvisible --name '^Orvela$')" ]; then
        xdotool windowunmap "$window"
    fi
    sleep 2
    echo "minimised the window ($(xdotool search --onlyvisible --name '^Orvela$' | wc -l) visible)"
fi

# Per thread of process $1: "<tid> <CPU nanoseconds> <context switches> <name>". The CPU time
# comes from the scheduler's own account (schedstat, in nanoseconds): the 100 Hz tick counts of
# stat only sample which thread was on a core at each tick, too coarse for a few wake-ups a
# second.
thread_runtime() {
    for task in /proc/"$1"/task/*; do
        local switches name
        switches=$(awk '/^(non)?voluntary_ctxt_switches:/ { n += $2 } END { print n + 0 }' "$task/status" 2>/dev/null)
        name=$(cat "$task/comm" 2>/dev/null)
        [ "${task##*/}" = "$1" ] && name="$name (main thread)"
        echo "${task##*/} $(awk '{ print $1 }' "$task/schedstat" 2>/dev/null) $switches $name"
    done
}

# Samples process $1 for $seconds and prints its share of one core, then the threads that used
# any of it or woke at all, busiest first. Threads that end while measuring are left out.
measure() {
    thread_runtime "$1" > "$TMPDIR/threads-before"
    sleep "$seconds"
    thread_runtime "$1" > "$TMPDIR/threads-after"
    awk -v s="$seconds" -v what="$2" 'NR == FNR { before[$1] = $2; next } ($1 in before) { used += $2 - before[$1] }
        END { printf "%s over %d s: %.3f %% of one core (%.1f ms)\n", what, s, 100 * used / 1e9 / s, used / 1e6 }' \
        "$TMPDIR/threads-before" "$TMPDIR/threads-after"
    echo "  CPU %     wake-ups/s  thread (id, name)"
    while read -r tid before switchesBefore rest; do
        line=$(awk -v id="$tid" '$1 == id { print $2, $3 }' "$TMPDIR/threads-after")
        [ -z "$line" ] && continue
        read -r after switchesAfter <<< "$line"
        if [ "$after" -gt "$before" ] || [ "$switchesAfter" -gt "$switchesBefore" ]; then
            awk -v d=$((after - before)) -v w=$((switchesAfter - switchesBefore)) -v s="$seconds" \
                -v n="$tid $rest" 'BEGIN { printf "  %7.3f %%  %8.1f    %s\n", 100 * d / 1e9 / s, w / s, n }'
        fi
    done < "$TMPDIR/threads-before" | sort -rn
}

# The pointer comes to rest at each place in one motion event, as a user's hand leaves it there,
# and the program gets a few seconds to answer the move before measuring.
pointer_places="over away"
[[ " $mode " == *" --pointer-over "* ]] && pointer_places="over"
[[ " $mode " == *" --pointer-away "* ]] && pointer_places="away"
for place in $pointer_places; do
    if [ "$place" = over ]; then
        eval "$(xdotool getwindowgeometry --shell "$window")"
        border=$(((WIDTH - 960) / 2))
        xdotool mousemove --window "$window" $((480 + border)) $((320 + HEIGHT - 700 - border))
        where="over the editor"
    else
        xdotool mousemove 1279 1023
        where="away from the window"
    fi
    sleep 3
    measure "$pid" "idle CPU, pointer $where,"
done

# With a device, the same server also serves a bare client (JACK's example that writes a sine to
# two ports), measured the same way: what any program pays for being woken by the device at its
# period on this machine, the floor under the figure above.
if [ -n "$jack_pid" ] && command -v jack_simple_client > /dev/null 2>&1; then
    jack_simple_client > /dev/null 2>&1 &
    reference=$!
    sleep 3
    measure "$reference" "reference, a bare JACK client (jack_simple_client) on the same server,"
    kill "$reference" 2>/dev/null
    wait "$reference" 2>/dev/null
fi
