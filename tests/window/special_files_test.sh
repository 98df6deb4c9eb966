#!/usr/bin/env bash
# Named pipes where the program expects files, in the built standalone program on a virtual
# display. Opening a pipe for reading waits until something writes to it: the program must never
# do so, nor stop answering.
#  1. a first start makes "My First Room" with its five demo gestures, none of whose cards tells of
#     a missing sound; the program quits on it;
#  2. Bee's sound is taken away and every other sound of the room is swapped for a named pipe, and
#     the dry files are taken away (so that opening the room would read the sounds to make them
#     again); the program starts on the room: its window shows within a few seconds, every card
#     marks its sound as missing (the warning dot before the sound's name), as the inspector shows
#     no sound for it, and SIGTERM quits it; the pipes are still there;
#  3. the sounds are put back, and room.json is swapped for a named pipe; the program starts on the
#     room: its window shows within a few seconds with the notice that the room can't be opened
#     (and no room in its place); the room menu, which lists the room with the pipe, opens, and
#     choosing that room tells why it can't be opened; SIGTERM quits the program; the pipe and the
#     room's own room.json (kept aside) are still there, no room was made, and the settings still
#     name the room.
#
# Usage: special_files_test.sh <path of the Orvela standalone program>
# ORVELA_SHOT_DIR, when set, receives screenshots of the window.
set -uo pipefail
# shellcheck source=window_test_support.sh
. "$(dirname "$0")/window_test_support.sh"
run_on_display "$@"

# Tenths of a second the window may take to show: a start that reads nothing it should not takes
# a few seconds, and one that waits on a pipe never ends. Short on purpose, as it is what the test
# checks, and counted in the program's own time (below), which a crowded machine does not stretch.
window_limit=150

# Starts the program on the room of its saved state; fails unless its window shows within the
# limit (start_app gives up, and ends the script, when none shows at all). What counts is the
# program's own time: the time on the clock less the time its main thread waited for a processor
# that other work on the machine held (its scheduler statistics). A wait on a pipe is its own.
start_in_time() {
    local started=${EPOCHREALTIME//[.,]/}
    program_should_run=1
    start_app
    local elapsed=$(((${EPOCHREALTIME//[.,]/} - started) / 1000))
    local queued
    queued=$(awk '{ print int($2 / 1000000) }' "/proc/$pid/schedstat" 2>/dev/null)
    local own=$((elapsed - ${queued:-0}))
    note "$1: window after $elapsed ms, $own ms of them the program's own"
    [ "$own" -le $((window_limit * 100)) ] || fail "$1: the window took more than $((window_limit / 10)) seconds"
}

# Sends SIGTERM and fails unless the program ends within the long bound of wait_for_exit.
quit_with_sigterm() {
    kill -TERM "$pid"
    wait_for_exit "$1: SIGTERM did not end the program"
}

# The fifo at $1 is still one.
still_pipe() { [ -p "$1" ] || fail "$2 is no longer a named pipe"; }

card_shown() { ! pixel_is "$card_stripe_x" "$(card_stripe_y "$1")" "$panel_fill"; }
every_card_marked() { card_shown 4 && card_marked 0 && card_marked 1 && card_marked 2 && card_marked 3 && card_marked 4; }

# 1. The first start.
start_app
wait_for_first_room || exit 1
wait_for "$click_bound" card_shown 4 || fail "the first room shows no five cards"
for card in 0 1 2 3 4; do card_marked "$card" && fail "card $card tells of a missing sound, though its sound is in place"; done
close_with_button

# 2. Bee's sound gone, every other one a pipe, and no dry file to play from.
bee=$(python3 -c 'import json, sys; print(json.load(open(sys.argv[1]))["gestures"][0]["soundfile"])' "$room_file")
mkdir -p "$work/sounds" "$work/dry"
mv "$room_folder"/samples/* "$work/sounds/"
mv "$room_folder"/dry/* "$work/dry/"
sounds=$(ls "$work/sounds")
[ -n "$sounds" ] || fail "the first room has no sounds"
[ -f "$work/sounds/$bee" ] || fail "Bee's sound '$bee' is not among the room's sounds"
pipes=$(grep -vxF "$bee" <<< "$sounds")
for sound in $pipes; do mkfifo "$room_folder/samples/$sound"; done
start_in_time "sounds that are pipes"
wait_for "$click_bound" every_card_marked || fail "not every card tells that its sound is missing"
sleep 2
shot pipe-sounds
quit_with_sigterm "sounds that are pipes"
for sound in $pipes; do still_pipe "$room_folder/samples/$sound" "the sound $sound"; done

# 3. The sounds back, room.json a pipe.
for sound in $sounds; do rm -f "$room_folder/samples/$sound" && mv "$work/sounds/$sound" "$room_folder/samples/"; done
mv "$room_file" "$work/room.json"
mkfifo "$room_file"
start_in_time "room.json a pipe"
wait_for "$click_bound" notice_drawn || fail "starting on a room whose room.json is a pipe showed no notice"
shot pipe-room-restored
close_notice

# The room menu lists every room, the one with the pipe too: Room button, Open Room, its only
# entry.
pick_from_popup 905 15 Down Down Right Return || fail "the room menu did not open and close on the room with the pipe"
wait_for "$click_bound" notice_drawn || fail "choosing the room whose room.json is a pipe showed no notice"
shot pipe-room-chosen
close_notice
app_running || fail "the program ended with the room menu"
quit_with_sigterm "room.json a pipe"
still_pipe "$room_file" "room.json"
[ -f "$work/room.json" ] || fail "the room's own room.json kept aside is gone"
other_rooms=$(ls -A "$(rooms_folder)" | grep -vx "$(basename "$room_folder")")
[ -z "$other_rooms" ] || fail "a room was made in place of the one with the pipe: $other_rooms"
[ "$(settings_room)" = "$(basename "$room_folder")" ] || fail "the settings no longer name the room with the pipe"

finish "named pipes in place of sounds and of room.json stop nothing, and are left as they are"
