#!/usr/bin/env bash
# Measures how long the standalone program takes to open a room that holds half an hour of sound,
# and how long its window takes to answer meanwhile. On a virtual display of its own with a private
# HOME and TMPDIR, the first start's room gets a new gesture with a generated 30-minute stereo WAV
# (330 MB, loaded through the card's file chooser, as the window tests do), and an empty second
# room is made. Then, from the second room:
#  1. Room > Open Room > My First Room, before the sound was ever rendered (as the window tests
#     open it after an import that ended in a room left): the time to the room's cards shown (the
#     new card in the list) and to the sound playable (its render written and taken);
#  2. the same with its render cached in the room's folder: to the cards shown, and to the sound
#     playable (its dry file and render read);
#  3. a quit of the program with the room open (the time to its end), and a start on that room: to
#     its window and editor drawn, to the cards and to the sound playable.
# While each runs, a probe moves the pointer between two controls of the header and the list and
# times how long the status line takes to follow (the status line is drawn by the message thread,
# which also takes every click): the window's answer time, given as count, median and slowest.
# A measuring tool, never a test: it prints times, and fails only when a step never comes.
#
# Usage: open_long_room.sh <path of the Orvela standalone program> [seconds of sound, default 1800]
# Run it on a quiet machine (or pinned: taskset -c 2-5) for figures that compare.
set -uo pipefail
# shellcheck source=../../tests/window/window_test_support.sh
source "$(dirname "$0")/../../tests/window/window_test_support.sh"
if [ "${1:-}" != "--on-display" ]; then
    export ORVELA_LONG_ROOM_SECONDS=${2:-1800}
fi
run_on_display "$@"

# Every step here waits on the program's own work on half an hour of sound: bounds far above it.
long_bound=18000
new_card=5
sound="$work/long take.wav"
seconds=${ORVELA_LONG_ROOM_SECONDS:-1800}
started_at=${EPOCHREALTIME//[.,]/}
write_long_sound "$sound" "$seconds"

now_us() { echo "${EPOCHREALTIME//[.,]/}"; }
ms_since() { echo $((($(now_us) - $1) / 1000)); }

start_with_two_rooms
named_sound() { room_json "$room_file" soundfile "$new_card" 2>/dev/null; }
has_sound() { [ -n "$(named_sound)" ]; }
# The finished render of the long sound: the one render of the room over 100 MB (the demos' are a
# few megabytes each; a render being written is a dot file).
rendered() { [ -n "$(find "$room_folder/binauralized" -maxdepth 1 -type f -name '[!.]*.wav' -size +100M 2>/dev/null)" ]; }

# ---- Setting up: the long sound imported into a new gesture of the first room ----
import_started=$(now_us)
load_into_new_card "$new_card" "$sound" || { finish "setup"; exit 1; }
wait_for "$long_bound" has_sound || { fail "the import never ended"; finish "setup"; exit 1; }
note "setup: the import of ${seconds} s of sound ended in $(ms_since "$import_started") ms"
note "setup: sample $(du -h "$room_folder/samples/$(named_sound)" | cut -f1), dry files $(du -ch "$room_folder"/dry/* | tail -n 1 | cut -f1)"

# ---- The window's answer time while the program works ----
# The pointer probe (window_test_support.sh) learns the status line over its two controls now, the
# window idle, and waits as long as any step here may take.
probe_bound=$long_bound
learn_probe_points || { finish "setup"; exit 1; }
# Probes until every check named after the first argument has held once, noting when each first
# held (ms after $1, the moment the step began), then prints them with the answer times.
watch_until() {
    local began=$1 check
    shift
    local -A held=()
    answers=()
    while [ "${#held[@]}" -lt $# ]; do
        for check in "$@"; do
            [ -n "${held[$check]:-}" ] || ! eval "$check" || held[$check]=$(ms_since "$began")
        done
        [ "${#held[@]}" -lt $# ] || break
        probe_once || { fail "the status line never followed the pointer"; return 1; }
        [ "$(ms_since "$began")" -lt $((long_bound * 100)) ] || { fail "gave up waiting for: $*"; return 1; }
    done
    for check in "$@"; do note "  $check: ${held[$check]} ms"; done
    note "  window answers meanwhile: $(answer_summary)"
}

# Opens the room whose entry is the keys after Right in the room menu's Open Room list; sets
# chosen_at to the moment the choice was made.
choose_room() {
    if ! open_popup 905 15; then
        fail "the room menu did not open"
        return 1
    fi
    xdotool key --delay 120 Down Down Right "$@"
    sleep 0.5
    chosen_at=$(now_us)
    xdotool key Return
}

# ---- 1. The room, opened before its long sound was ever rendered ----
choose_room Down || exit 1
wait_for "$long_bound" zither_open && wait_for "$long_bound" card_bare 0 || fail "Zither Room did not open"
# The render the import's end started is dropped with the room: none is cached yet.
rendered && note "the new sound's render was written before the room was left"
note "1. Open Room > My First Room, its long sound not rendered yet:"
choose_room || exit 1
cards_shown() { first_open && card_shown "$new_card"; }
watch_until "$chosen_at" cards_shown rendered

# ---- 2. The same room with its render cached ----
# The room's cards come before its sounds are read: the sound is playable once the program has
# read the long sound's dry file and its render. Nothing in the window shows that moment, so the
# program's own count of bytes read from files (rchar of /proc/PID/io) tells it: grown by the two
# files' sizes since the step began (a few per cent early, as the demo gestures' small files are
# read too).
bytes_read() { awk '/^rchar:/ { print $2 }' "/proc/$pid/io" 2>/dev/null || echo 0; }
long_sound_bytes=$(find "$room_folder/dry" "$room_folder/binauralized" -maxdepth 1 -type f -size +100M \
    -printf '%s\n' 2>/dev/null | awk '{ total += $1 } END { print total + 0 }')
sound_read() { [ $(($(bytes_read) - read_before)) -ge "$long_sound_bytes" ]; }
choose_room Down || exit 1
wait_for "$long_bound" zither_open && wait_for "$long_bound" card_bare 0 || fail "Zither Room did not open"
note "2. Open Room > My First Room, its long sound's render cached ($((long_sound_bytes / 1000000)) MB to read):"
read_before=$(bytes_read)
choose_room || exit 1
watch_until "$chosen_at" cards_shown sound_read

# ---- 3. A start on the room ----
rendering=$(if rendered; then echo "its render cached"; else echo "its render under way"; fi)
quit_at=$(now_us)
close_with_button
note "quit with the long sound's room open, $rendering: $(ms_since "$quit_at") ms to the end of the program"
program_should_run=1
note "3. a start on the room:"
launched_at=$(now_us)
start_bound=$long_bound start_app
note "  window up and the editor drawn: $(ms_since "$launched_at") ms"
read_before=0
watch_until "$launched_at" cards_shown sound_read

note "whole run: $((($(now_us) - started_at) / 1000000)) s"
close_with_button
finish "opening a room with ${seconds} s of sound measured"
