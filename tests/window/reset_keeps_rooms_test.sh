#!/usr/bin/env bash
# Options, "Reset to default state" in the built standalone program on a virtual display: the
# framework replaces the instance and forgets the saved session, and the program must keep to the
# user's rooms rather than make a new empty one at every reset:
#  1. a first start makes "My First Room" with its five demo gestures;
#  2. a second room, "Zither Room", is put into the rooms folder and opened from the room menu
#     (rooms are listed by name, so it is not the first);
#  3. a reset opens the last room again, "Zither Room", and makes no room; so does a second one;
#     the settings name that room after each.
#
# Usage: reset_keeps_rooms_test.sh <path of the Orvela standalone program>
# ORVELA_SHOT_DIR, when set, receives screenshots of the window.
set -uo pipefail
# shellcheck source=window_test_support.sh
. "$(dirname "$0")/window_test_support.sh"
run_on_display "$@"

folder_count() { find "$(rooms_folder)" -mindepth 1 -maxdepth 1 -type d | grep -c .; }
settings_file="$HOME/.config/Orvela.settings"

# 1. The first start.
start_app
wait_for_first_room unrendered || exit 1
first_id=$(basename "$room_folder")

# 2. A second room, opened from the room menu.
zither_id=$(add_zither_room)
# Room button, Open Room, the second entry.
pick_from_popup 905 15 Down Down Right Down Return || fail "the room menu did not open and close on Zither Room"
zither_open() { [ "$(settings_room)" = "$zither_id" ]; }
wait_for "$click_bound" zither_open || fail "choosing Zither Room did not open it: the settings name '$(settings_room)'"

# 3. Two resets. Each rewrites the settings once the room it opens is open.
for reset in 1 2; do
    written=$(stat -c '%i %y' "$settings_file")
    pick_from_options_menu Up Return || fail "reset $reset: the Options menu did not open and close on Reset to default state"
    settings_rewritten() { [ "$(stat -c '%i %y' "$settings_file" 2>/dev/null)" != "$written" ]; }
    wait_for "$click_bound" settings_rewritten || fail "reset $reset: the settings were not written again"
    wait_for "$click_bound" zither_open || fail "reset $reset: the last room did not open again: the settings name '$(settings_room)'"
    shot "reset-$reset"
    [ "$(folder_count)" -eq 2 ] || fail "reset $reset made a room: $(ls "$(rooms_folder)")"
done
[ "$(room_json "$(rooms_folder)/$first_id/room.json" gestures | grep -c .)" -eq 5 ] || fail "the first room lost its gestures"

finish "Reset to default state reopens the last room and makes none"
