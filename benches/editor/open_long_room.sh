#!/usr/bin/env bash
# Measures how long the standalone program takes to open a room that holds half an hour of sound,
# and how long its window takes to answer meanwhile. On a virtual display of its own with a private
# HOME and TMPDIR, the first start's room gets a new gesture with a generated 30-minute stereo WAV
# (330 MB, loaded through the card's file chooser, as the window tests do), and an empty second
# room is made. Then, from the second room:
#  1. Room > Open Room > My First Room, before the sound was ever rendered (as the window tests
#     open it after an import that ended in a room left): the time to the room's cards shown (the
#     new card in the list) and to the sound playable (its render written and taken);
#  2. the same with its render cached in the room's folder: to the cards shown, and to the card's
#     render state settled (nothing rendering);
#  3. a quit of the program with the room open (the time to its end), and a start on that room: to
#     its window and editor drawn and to the cards.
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

start_app
wait_for_first_room unrendered || exit 1
first_id=$(basename "$room_folder")
zither_id=$(add_zither_room)
named_sound() { room_json "$room_file" soundfile "$new_card" 2>/dev/null; }
has_sound() { [ -n "$(named_sound)" ]; }
# The finished render of the long sound: the one render of the room over 100 MB (the demos' are a
# few megabytes each; a render being written is a dot file).
rendered() { [ -n "$(find "$room_folder/binauralized" -maxdepth 1 -type f -name '[!.]*.wav' -size +100M 2>/dev/null)" ]; }
zither_open() { [ "$(settings_room)" = "$zither_id" ]; }
first_open() { [ "$(settings_room)" = "$first_id" ]; }

# ---- Setting up: the long sound imported into a new gesture of the first room ----
click_at "$add_button_x" "$add_button_y"
wait_for "$click_bound" card_shown "$new_card" || { fail "no card after Add"; finish "setup"; exit 1; }
import_started=$(now_us)
load_into_card "$new_card" "$sound" || { finish "setup"; exit 1; }
wait_for "$long_bound" has_sound || { fail "the import never ended"; finish "setup"; exit 1; }
note "setup: the import of ${seconds} s of sound ended in $(ms_since "$import_started") ms"
note "setup: sample $(du -h "$room_folder/samples/$(named_sound)" | cut -f1), dry files $(du -ch "$room_folder"/dry/* | tail -n 1 | cut -f1)"

# ---- The window's answer time while the program works ----
# A signature of the status line's middle row, compared, never read.
status_signature() { pixels_in 100 15 565 1; }
search_x=$((edit_view_x + 4 + 138))
search_y=$((edit_view_y + 4 + 18 + 11))
probe_points=("$add_button_x $add_button_y" "$search_x $search_y")
probe_index=0
answers=()
# Moves the pointer to the other probe point and records how long the status line takes to change.
probe_once() {
    local before moved point
    point=${probe_points[probe_index]}
    probe_index=$((1 - probe_index))
    before=$(status_signature)
    moved=$(now_us)
    # shellcheck disable=SC2086 # the point is two words
    move_to $point || return 1
    changed() { [ "$(status_signature)" != "$before" ]; }
    wait_for "$long_bound" changed || return 1
    answers+=("$(ms_since "$moved")")
}
answer_summary() {
    if [ "${#answers[@]}" -eq 0 ]; then
        echo "no answer measured"
        return
    fi
    printf '%s\n' "${answers[@]}" | sort -n | awk '{ v[NR] = $1 } END {
        printf "%d answers, median %d ms, slowest %d ms", NR, v[int((NR + 1) / 2)], v[NR] }'
}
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
choose_room Down || exit 1
wait_for "$long_bound" zither_open && wait_for "$long_bound" card_bare 0 || fail "Zither Room did not open"
note "2. Open Room > My First Room, its long sound's render cached:"
choose_room || exit 1
watch_until "$chosen_at" cards_shown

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
watch_until "$launched_at" cards_shown

note "whole run: $((($(now_us) - started_at) / 1000000)) s"
close_with_button
finish "opening a room with ${seconds} s of sound measured"
