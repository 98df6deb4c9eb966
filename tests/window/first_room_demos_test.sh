#!/usr/bin/env bash
# The demo gestures go into the first room of a first start alone, never into a room the user
# makes, in the built standalone program on a virtual display:
#  1. a first start makes "My First Room" with its five demo gestures; the program quits on it,
#     its settings naming that room;
#  2. the application data folder is deleted, the settings kept (a user starting over): the next
#     start can't open the room the settings name, says so and, once that notice is closed, shows
#     that no room is open; it makes no room, and leaves no first start recorded;
#  3. Room, New Room, "Mine", Save; the gesture list's Add once; the program quits, writing the
#     room with its one gesture;
#  4. it starts again on "Mine", which shows its one card; it quits again: room.json still holds
#     the one gesture, no demo sound lies in the room's samples, "Mine" is the only room, and no
#     first start is recorded.
#
# Usage: first_room_demos_test.sh <path of the Orvela standalone program>
# ORVELA_SHOT_DIR, when set, receives screenshots of the window.
set -uo pipefail
# shellcheck source=window_test_support.sh
. "$(dirname "$0")/window_test_support.sh"
run_on_display "$@"

app_data_folder="$HOME/.config/Kestrune"
first_start_record="$app_data_folder/Orvela-first-start"
# The panel that stands for a room that isn't open covers everything below the header: a white key
# of the keyboard far from a notice's box shows it.
keys_covered() { ! pixel_is 10 690 E9E9EC; }
panel_shown() { notice_closed && keys_covered; }
room_count() { room_files | grep -c .; }
one_room() { [ "$(room_count)" -eq 1 ]; }

# 1. The first start.
start_app
wait_for_first_room unrendered || exit 1
first_id=$(basename "$room_folder")
close_with_button
[ "$(settings_room)" = "$first_id" ] || fail "the first start's settings do not name its room"

# 2. Starting over: the rooms and everything beside them gone, the settings kept.
rm -rf "$app_data_folder"
program_should_run=1
start_app
close_notice "the start on a room that is gone showed no notice"
wait_for "$click_bound" panel_shown || fail "with the notice closed, the editor showed no panel in place of a room"
shot no-room-open
[ "$(room_count)" -eq 0 ] || fail "a room was made in place of the one that is gone: $(room_files)"
[ ! -e "$first_start_record" ] || fail "a start that opened no room left a first start recorded: $(cat "$first_start_record")"

# 3. A room of the user's own, with one gesture.
pick_from_popup 905 15 Down Return || fail "the room menu did not open and close on New Room"
wait_for "$click_bound" room_editor_shown || fail "New Room did not open the room editor"
click_at "$room_editor_name_x" "$room_editor_name_y"
xdotool type --delay 40 "Mine"
click_at "$room_editor_save_x" "$room_editor_save_y"
wait_for "$click_bound" one_room || fail "Save left $(room_count) room files, expected 1"
wait_for "$click_bound" room_editor_hidden || fail "Save did not close the room editor"
mine_file=$(room_files)
[ "$(room_json "$mine_file" name 2>/dev/null)" = "Mine" ] || fail "the new room is not \"Mine\": $mine_file"
card_bare 0 || fail "the new room shows a card before Add was clicked"
click_at "$add_button_x" "$add_button_y"
wait_for "$click_bound" card_shown 0 || fail "no card appeared in the gesture list after Add"
shot mine-one-gesture
close_with_button
[ "$(room_json "$mine_file" gestures | grep -c .)" -eq 1 ] \
    || fail "quitting left \"Mine\" with $(room_json "$mine_file" gestures | grep -c .) gestures, expected 1"

# 4. The next start opens "Mine" as the user left it. The editor's first room is settled before
# its window is drawn; the quit then writes the room as the program holds it.
program_should_run=1
start_app
wait_for "$click_bound" card_shown 0 || fail "the start on \"Mine\" shows no card"
card_bare 1 || fail "the start on \"Mine\" shows a second card"
shot mine-after-restart
close_with_button
gestures=$(room_json "$mine_file" gestures)
[ "$(echo "$gestures" | grep -c .)" -eq 1 ] \
    || fail "after the last start \"Mine\" holds $(echo "$gestures" | grep -c .) gestures: $(echo "$gestures" | cut -f1 | paste -sd, -)"
sounds=$(find "$(dirname "$mine_file")/samples" -type f 2>/dev/null)
[ -z "$sounds" ] || fail "sound files were copied into \"Mine\": $(echo "$sounds" | xargs -r -n 1 basename | paste -sd, -)"
one_room || fail "the rooms folder holds $(room_count) rooms, expected \"Mine\" alone"
[ ! -e "$first_start_record" ] || fail "a first start is still recorded: $(cat "$first_start_record")"

finish "the demo gestures go into the first room of a first start alone"
