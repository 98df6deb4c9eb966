#!/usr/bin/env bash
# The room of the last session can't be opened, in the built standalone program on a virtual
# display; nothing may take its place for good, nor its name:
#  1. a first start makes "My First Room" with its five demo gestures; the program quits on it;
#  2. its room.json is put aside and a named pipe put in its place; the program starts: it tells
#     why the room can't be opened (the notice's box alone, with no band of the panel's box below
#     it) and, once that notice is closed, shows that no room is open (the header's room menu
#     stays in reach above that panel, and offers no Edit Room or Delete Room: a click on either
#     leaves the menu open and opens nothing, and the status line says something of its own with
#     the mouse on the Room button); it makes no room, and quits with the settings still naming
#     the room;
#  3. it starts again on the same session, and Options, "Reset to default state" asks for a room:
#     the last one still can't be opened and none other can, so one is made, under a name the
#     unreadable room's name leaves free ("My First Room (2)");
#  4. room.json is put back and the program started: the room menu's Open Room lists the first
#     room under its own name, once, and opens it (the status line, the mouse on the Room button,
#     no longer says what it said with no room open); Edit Room, Save keeps the name without
#     complaint (no NAME ALREADY IN USE): the editor closes and room.json is written, still
#     "My First Room", beside the one other room.
#
# Usage: unopened_session_room_test.sh <path of the Orvela standalone program>
# ORVELA_SHOT_DIR, when set, receives screenshots of the window.
set -uo pipefail
# shellcheck source=window_test_support.sh
. "$(dirname "$0")/window_test_support.sh"
run_on_display "$@"

# A notice lies over the whole editor (window_test_support.sh probes it); the panel that stands
# for a room that isn't open lies over everything below the header: a white key of the keyboard
# far from the notice's box shows it.
key_x=10
key_y=690
white_key=E9E9EC
keys_covered() { ! pixel_is "$key_x" "$key_y" "$white_key"; }
panel_shown() { notice_closed && keys_covered; }
# The room editor covers the gesture list; the list's bare panel below the five demo cards shows
# once it is closed.
room_editor_closed() { pixel_is "$card_blank_x" $((card_table_y + 6 * card_height + 20)) "$panel_fill"; }
folder_count() { find "$(rooms_folder)" -mindepth 1 -maxdepth 1 -type d | grep -c .; }

# 1. The first start.
start_app
wait_for_first_room unrendered || exit 1
first_id=$(basename "$room_folder")
close_with_button
[ "$(settings_room)" = "$first_id" ] || fail "the first start's settings do not name its room"

# 2. room.json a named pipe: no room stands in for it, and the session keeps naming it.
mv "$room_file" "$work/room.json"
mkfifo "$room_file"
program_should_run=1
start_app
wait_for "$click_bound" notice_drawn || fail "starting on a room whose room.json is a pipe showed no notice"
shot unopened-notice
# The notice's box (y 272 to 427) is lower than the panel's (y 275 to 454), which the notice's dim
# must not show as a band below it: a point of that band looks as one below both boxes does.
[ "$(pixel_at 480 441)" = "$(pixel_at 480 466)" ] || fail "the panel's box shows as a band below the notice's"
close_notice
wait_for "$click_bound" panel_shown || fail "with the notice closed, the editor showed no panel in place of a room"
shot unopened-panel
[ "$(folder_count)" -eq 1 ] || fail "a room was made in place of the one that can't be opened: $(ls "$(rooms_folder)")"
# What the status line says with the mouse on the Room button, with no room open.
room_button_status() {
    move_to 480 600
    wait_for "$click_bound" status_steady
    local away
    away=$(status_print)
    move_to 905 15
    wait_for "$click_bound" status_other_than "$away" "$@" && wait_for "$click_bound" status_steady
}
room_button_status || fail "the status line did not change with the mouse on the Room button"
no_room_status=$(status_print)
shot no-room-status
# With no room open, Edit Room and Delete Room (the third and fourth of the menu's four items) can't
# be picked: after a click on either, the menu is still there, New Room lighting up under the mouse.
menu_before=$(visible_windows)
xdotool windowfocus --sync "$window"
click_at 905 15
menu_window() { comm -13 <(echo "$menu_before") <(visible_windows) | head -n 1; }
menu_up() { [ -n "$(menu_window)" ]; }
if wait_for "$click_bound" menu_up; then
    eval "$(xdotool getwindowgeometry --shell "$(menu_window)" | sed 's/^/menu_/')"
    # shellcheck disable=SC2154 # set by the eval
    item_y() { echo $((menu_Y + 2 + (menu_HEIGHT - 4) * (2 * $1 + 1) / 8)); }
    new_room_lit() { pixel_is $((menu_X + 6 - origin_x)) $(($(item_y 0) - origin_y)) 3A6AD8; }
    # The menu is drawn and follows the mouse before anything in it is clicked.
    xdotool mousemove $((menu_X + menu_WIDTH / 2)) "$(item_y 0)"
    wait_for "$click_bound" new_room_lit || fail "the room menu's New Room did not light up under the mouse"
    xdotool mousemove $((menu_X + menu_WIDTH / 2)) "$(item_y 1)"
    for item in 2 3; do
        xdotool mousemove $((menu_X + menu_WIDTH / 2)) "$(item_y "$item")" click 1
        xdotool mousemove $((menu_X + menu_WIDTH / 2)) "$(item_y 0)"
        wait_for "$click_bound" new_room_lit || fail "a click on item $((item + 1)) of the room menu closed it with no room open"
        xdotool mousemove $((menu_X + menu_WIDTH / 2)) "$(item_y 1)"
    done
    shot unopened-room-menu
    xdotool key Escape
    menu_gone() { ! menu_up; }
    wait_for "$click_bound" menu_gone || fail "the room menu stayed open on Escape"
else
    fail "the room menu did not open above the panel"
fi
# The room menu stays in reach above the panel: it opens and closes (and whatever the clicks above
# had started has happened by then).
pick_from_popup 905 15 Escape || fail "the room menu did not open above the panel"
panel_shown || fail "a click on Edit Room or Delete Room with no room open left the panel"
close_with_button
[ "$(settings_room)" = "$first_id" ] || fail "the session no longer names the room that can't be opened: '$(settings_room)'"
[ "$(folder_count)" -eq 1 ] || fail "quitting made a room: $(ls "$(rooms_folder)")"
[ -p "$room_file" ] || fail "the pipe in room.json's place is gone"

# 3. A reset with no room that opens: one is made, under a name the unreadable room leaves free.
program_should_run=1
start_app
close_notice "the second start on the pipe showed no notice"
wait_for "$click_bound" panel_shown || fail "the second start showed no panel in place of a room"
pick_from_options_menu Up Return || fail "the Options menu did not open and close on Reset to default state"
new_room_made() {
    local id
    id=$(settings_room)
    [ -n "$id" ] && [ "$id" != "$first_id" ] && [ -f "$(rooms_folder)/$id/room.json" ]
}
wait_for "$click_bound" new_room_made || fail "the reset opened no room: the settings name '$(settings_room)'"
new_id=$(settings_room)
shot reset-without-room
new_name=$(room_json "$(rooms_folder)/$new_id/room.json" name)
[ "$new_name" = "My First Room (2)" ] || fail "the room made beside an unreadable \"My First Room\" is named \"$new_name\""
close_with_button

# 4. room.json back: no twin, and the room keeps its name on Save.
rm "$room_file"
mv "$work/room.json" "$room_file"
program_should_run=1
start_app
wait_for "$click_bound" notice_closed || fail "the start on the new room showed a notice"
# The Open Room list, in a picture: the menu and its list are windows of their own.
before_menu=$(visible_windows)
menu_windows() { comm -13 <(echo "$before_menu") <(visible_windows) | grep -c .; }
menu_open() { [ "$(menu_windows)" -ge 1 ]; }
list_open() { [ "$(menu_windows)" -ge 2 ]; }
menu_closed() { [ "$(menu_windows)" -eq 0 ]; }
xdotool windowfocus --sync "$window"
click_at 905 15
if wait_for "$click_bound" menu_open; then
    xdotool key --delay 120 Down Down Right
    wait_for "$click_bound" list_open && shot open-room-list
fi
xdotool key --delay 120 Escape Escape
wait_for "$click_bound" menu_closed || fail "the room menu stayed open"
# Room button, Open Room, the first entry: rooms are listed by name, "My First Room" first.
pick_from_popup 905 15 Down Down Right Return || fail "the room menu did not open and close on the first room"
first_open() { [ "$(settings_room)" = "$first_id" ]; }
wait_for "$click_bound" first_open || fail "choosing the first entry of Open Room did not open the first room"
room_button_status "$no_room_status" || fail "with a room open, the status line on the Room button says what it said with none"
# Save replaces the file: a new one takes its place.
first_written=$(stat -c '%i %y' "$room_file")
# Room button, Edit Room (the third entry), then the room editor's Save.
pick_from_popup 905 15 Down Down Down Return || fail "the room menu did not open and close on Edit Room"
room_editor_open() { ! room_editor_closed; }
wait_for "$click_bound" room_editor_open || fail "Edit Room showed no room editor"
shot edit-first-room
click_at 699 528
wait_for "$click_bound" room_editor_closed || fail "Save on the first room did not close the room editor (its name in use?)"
shot first-room-saved
[ "$(stat -c '%i %y' "$room_file")" != "$first_written" ] || fail "Save did not write the first room's room.json"
[ "$(room_json "$room_file" name)" = "My First Room" ] || fail "the first room is now named \"$(room_json "$room_file" name)\""
[ "$(folder_count)" -eq 2 ] || fail "the rooms folder holds $(folder_count) folders, expected the first room and the one made"
names=$(for file in $(room_files); do room_json "$file" name; done | sort)
[ "$(echo "$names" | sort -u | grep -c .)" -eq "$(echo "$names" | grep -c .)" ] || fail "two rooms share a name: $names"

finish "a room that can't be opened stays the session's and keeps its name"
