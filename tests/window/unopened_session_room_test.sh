#!/usr/bin/env bash
# The room of the last session can't be opened, in the built standalone program on a virtual
# display; nothing may take its place for good, nor its name:
#  1. a first start makes "My First Room" with its five demo gestures; the program quits on it;
#  2. its room.json is put aside and a named pipe put in its place; the program starts: it tells
#     why the room can't be opened and, once that notice is closed, shows that no room is open (the
#     header's room menu stays in reach above that panel); it makes no room, and quits with the
#     settings still naming the room;
#  3. it starts again on the same session, and Options, "Reset to default state" asks for a room:
#     the last one still can't be opened and none other can, so one is made, under a name the
#     unreadable room's name leaves free ("My First Room (2)");
#  4. room.json is put back and the program started: the room menu's Open Room lists the first
#     room under its own name, once, and opens it; Edit Room, Save keeps the name without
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
wait_for 300 notice_drawn || fail "starting on a room whose room.json is a pipe showed no notice"
shot unopened-notice
close_notice
wait_for 100 panel_shown || fail "with the notice closed, the editor showed no panel in place of a room"
shot unopened-panel
[ "$(folder_count)" -eq 1 ] || fail "a room was made in place of the one that can't be opened: $(ls "$(rooms_folder)")"
# The room menu stays in reach above the panel: it opens and closes.
pick_from_popup 905 15 Escape || fail "the room menu did not open above the panel"
close_with_button
[ "$(settings_room)" = "$first_id" ] || fail "the session no longer names the room that can't be opened: '$(settings_room)'"
[ "$(folder_count)" -eq 1 ] || fail "quitting made a room: $(ls "$(rooms_folder)")"
[ -p "$room_file" ] || fail "the pipe in room.json's place is gone"

# 3. A reset with no room that opens: one is made, under a name the unreadable room leaves free.
program_should_run=1
start_app
close_notice "the second start on the pipe showed no notice"
wait_for 100 panel_shown || fail "the second start showed no panel in place of a room"
pick_from_options_menu Up Return || fail "the Options menu did not open and close on Reset to default state"
new_room_made() {
    local id
    id=$(settings_room)
    [ -n "$id" ] && [ "$id" != "$first_id" ] && [ -f "$(rooms_folder)/$id/room.json" ]
}
wait_for 150 new_room_made || fail "the reset opened no room: the settings name '$(settings_room)'"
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
wait_for 150 notice_closed || fail "the start on the new room showed a notice"
# The Open Room list, in a picture: the menu and its list are windows of their own.
before_menu=$(visible_windows)
menu_windows() { comm -13 <(echo "$before_menu") <(visible_windows) | grep -c .; }
menu_open() { [ "$(menu_windows)" -ge 1 ]; }
list_open() { [ "$(menu_windows)" -ge 2 ]; }
menu_closed() { [ "$(menu_windows)" -eq 0 ]; }
xdotool windowfocus --sync "$window"
click_at 905 15
if wait_for 100 menu_open; then
    xdotool key --delay 120 Down Down Right
    wait_for 50 list_open && shot open-room-list
fi
xdotool key --delay 120 Escape Escape
wait_for 100 menu_closed || fail "the room menu stayed open"
# Room button, Open Room, the first entry: rooms are listed by name, "My First Room" first.
pick_from_popup 905 15 Down Down Right Return || fail "the room menu did not open and close on the first room"
first_open() { [ "$(settings_room)" = "$first_id" ]; }
wait_for 150 first_open || fail "choosing the first entry of Open Room did not open the first room"
# Save replaces the file: a new one takes its place.
first_written=$(stat -c '%i %y' "$room_file")
# Room button, Edit Room (the third entry), then the room editor's Save.
pick_from_popup 905 15 Down Down Down Return || fail "the room menu did not open and close on Edit Room"
room_editor_open() { ! room_editor_closed; }
wait_for 100 room_editor_open || fail "Edit Room showed no room editor"
shot edit-first-room
click_at 699 528
wait_for 100 room_editor_closed || fail "Save on the first room did not close the room editor (its name in use?)"
shot first-room-saved
[ "$(stat -c '%i %y' "$room_file")" != "$first_written" ] || fail "Save did not write the first room's room.json"
[ "$(room_json "$room_file" name)" = "My First Room" ] || fail "the first room is now named \"$(room_json "$room_file" name)\""
[ "$(folder_count)" -eq 2 ] || fail "the rooms folder holds $(folder_count) folders, expected the first room and the one made"
names=$(for file in $(room_files); do room_json "$file" name; done | sort)
[ "$(echo "$names" | sort -u | grep -c .)" -eq "$(echo "$names" | grep -c .)" ] || fail "two rooms share a name: $names"

finish "a room that can't be opened stays the session's and keeps its name"
