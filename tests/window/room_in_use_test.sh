#!/usr/bin/env bash
# Two copies of the built standalone program on one virtual display, both opening the same room:
#  1. a first start creates "My First Room"; the program quits, and its settings remember the room;
#  2. copy A starts and opens the room; copy B starts on the same settings and finds the room held:
#     its "ROOM IN USE" overlay covers it, so its Room button opens nothing, and it writes no
#     room.json;
#  3. in A a gesture is added and the room saved through the room menu; then A quits;
#  4. B's overlay goes by itself within a few seconds, its room menu opens again, and B holds the
#     room as A left it: when B quits, room.json still has A's added gesture.
# The pixel probed is a bare corner of the header strip, away from any text.
#
# Usage: room_in_use_test.sh <path of the Orvela standalone program>
# ORVELA_SHOT_DIR, when set, receives screenshots of the window.
set -uo pipefail
# shellcheck source=window_test_support.sh
source "$(dirname "$0")/window_test_support.sh"
run_on_display "$@"

# Editor coordinates: the Room button (893..917, 3..27) and a bare corner of the header strip.
room_button_x=905
room_button_y=15
bare_header_x=5
bare_header_y=5

# True when a click on the Room button of the current window brings a popup up within $1 tenths
# of a second (then closed again).
room_menu_opens() {
    local before
    before=$(visible_windows)
    click_at "$room_button_x" "$room_button_y"
    new_windows() { comm -13 <(echo "$before") <(visible_windows); }
    popup_up() { [ -n "$(new_windows)" ]; }
    popup_gone() { [ -z "$(new_windows)" ]; }
    if wait_for "$1" popup_up; then
        xdotool key Escape
        wait_for "$click_bound" popup_gone || fail "the room menu did not close on Escape"
        return 0
    fi
    return 1
}

gesture_count() { room_json "$room_file" gestures | grep -c .; }

# 1. The first start, then a quit that stores the room in the program's settings.
start_app
has_room_file() { [ "$(room_files | grep -c .)" -eq 1 ] && [ -n "$(room_json "$(room_files)" gestures)" ]; }
wait_for "$click_bound" has_room_file || { fail "the first start left no room.json with gestures"; finish "room in use"; exit 1; }
room_file=$(room_files)
note "room: $room_file ($(gesture_count) gestures)"
close_with_button
program_should_run=1

# 2. Copy A opens the room again; copy B, started after it, finds it held.
start_app
a_pid=$pid
a_window=$window
# A shows the room once it has opened it, and the room is claimed as it opens.
wait_for "$click_bound" card_shown 4 || fail "copy A shows no room"
note "copy A: window $a_window"

start_second_copy || { finish "room in use"; exit 1; }
b_pid=$second_pid
b_window=$second_window
use_window "$b_window"
overlay_up() { pixel_is "$bare_header_x" "$bare_header_y" "$dimmed_header"; }
wait_for "$click_bound" overlay_up || fail "copy B shows no ROOM IN USE overlay over its header"
shot room-in-use-b-covered
# A look that something does NOT happen, so short on purpose: the overlay takes the click itself,
# and a click that got through would bring the menu up as fast as the one that step 4 waits for.
room_menu_opens 20 && fail "copy B's Room button opened its menu through the ROOM IN USE overlay"

# 3. In A: Add, then save through the room menu (Open Room, the room itself), then quit.
use_window "$a_window"
pid=$a_pid
click_at "$add_button_x" "$add_button_y"
wait_for "$click_bound" card_shown 5 || fail "Add made no sixth card in A"
pick_from_popup "$room_button_x" "$room_button_y" Down Down Right Return || fail "A's room menu did not open and close"
six_saved() { [ "$(gesture_count)" -eq 6 ]; }
wait_for "$click_bound" six_saved || fail "A's save left $(gesture_count) gestures in room.json, expected 6"
close_with_button
program_should_run=1
a_closed_at=$(date +%s)

# 4. B comes back by itself.
pid=$b_pid
use_window "$b_window"
overlay_gone() { pixel_is "$bare_header_x" "$bare_header_y" "$header_strip"; }
if wait_for "$click_bound" overlay_gone; then
    note "copy B's overlay went $(( $(date +%s) - a_closed_at )) s after A quit"
else
    fail "copy B's ROOM IN USE overlay stayed after A quit"
fi
shot room-in-use-b-free
room_menu_opens "$click_bound" || fail "copy B's Room button opens no menu after the room came free"

# B holds the room as A left it, so its own save on quitting keeps A's gesture.
close_with_button
[ "$(gesture_count)" -eq 6 ] || fail "after B quit, room.json has $(gesture_count) gestures: B wrote back its stale copy"

finish "room in use by another copy, then free"
