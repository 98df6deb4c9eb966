#!/usr/bin/env bash
# A room whose room.json is damaged, in the built standalone program on a virtual display. The
# room stays in the room menu (Open Room lists it after the rooms that open) and choosing it
# brings up a notice instead of opening it; the room that was open stays open and unwritten, and
# the damaged folder is left byte for byte. Then the program is closed on its first room, that
# room's room.json is damaged too, and the program started again: restoring its saved state
# cannot open the room, so the editor shows the notice as it opens and no room in its place (none
# is made, and the settings still name the damaged room), while the damaged file is still left
# alone.
#
# Usage: damaged_room_test.sh <path of the Orvela standalone program>
# ORVELA_SHOT_DIR, when set, receives screenshots of the window.
set -uo pipefail
# shellcheck source=window_test_support.sh
. "$(dirname "$0")/window_test_support.sh"
run_on_display "$@"

start_app
wait_for_first_room || exit 1

notice_closed || fail "something dims the header before anything was chosen"

damaged_id=7b1e2c3d-4f5a-4b6c-8d7e-9f0a1b2c3d4e
damaged_folder="$(rooms_folder)/$damaged_id"
mkdir -p "$damaged_folder/samples"
printf '{\r\n  "name": "Cellar",\r\n  "gestures": [\r\n    {"name": "Dro' > "$damaged_folder/room.json"
printf 'RIFF' > "$damaged_folder/samples/3f1c9a2e-7b40-4d0e-9a6f-5c2b8e1d0a47.wav"
damaged_sum=$(md5sum < "$damaged_folder/room.json")
first_before=$(md5sum < "$room_file")

# Room button, Open Room, the second entry: the damaged room, listed after the first room.
pick_from_popup 905 15 Down Down Right Down Return || fail "the room menu did not open and close on the damaged room"
wait_for "$click_bound" notice_drawn || fail "choosing the damaged room showed no notice"
shot damaged-room-chosen
[ "$(md5sum < "$damaged_folder/room.json")" = "$damaged_sum" ] || fail "the damaged room.json was changed"
[ -f "$damaged_folder/samples/3f1c9a2e-7b40-4d0e-9a6f-5c2b8e1d0a47.wav" ] || fail "the damaged room's sound is gone"
[ "$(md5sum < "$room_file")" = "$first_before" ] || fail "the open room was written although nothing was opened"

# The notice's OK button closes it.
close_notice

# Quit on the first room (its identifier is the saved state), damage its room.json and start
# again: the restore cannot open it, and the editor says so.
close_with_button
first_id=$(basename "$room_folder")
printf 'not a room' > "$room_file"
first_sum=$(md5sum < "$room_file")
program_should_run=1
start_app
wait_for "$click_bound" notice_drawn || fail "restoring a session whose room can't be opened showed no notice"
shot damaged-room-restored
[ "$(md5sum < "$room_file")" = "$first_sum" ] || fail "the restore changed the damaged room.json of $first_id"
[ "$(md5sum < "$damaged_folder/room.json")" = "$damaged_sum" ] || fail "the other damaged room.json was changed"
[ "$(ls -A "$(rooms_folder)" | sort)" = "$(printf '%s\n' "$first_id" "$damaged_id" | sort)" ] ||
    fail "a room was made in place of the damaged one: $(ls -A "$(rooms_folder)")"
[ "$(settings_room)" = "$first_id" ] || fail "the settings no longer name the damaged room"

finish "a damaged room is listed, told about when chosen and when a session restores it"
